/*
 * Checks what the static Physics2D queries return: circles, areas, points and rays, with layer
 * masks, several scenes and colliders that are switched off. Tests place named colliders through
 * the fixture, run a query and turn the results into a list of names, so one comparison covers
 * both which colliders were found and their order. A query works on the poses colliders were last
 * placed at, so a test that moves an object must sync or step before it looks again. The last test
 * builds a collider from JSON in a staged scene and queries its live copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Scene.h"

using namespace engine;
using testing_support::PhysicsTest;

namespace {

using Names = std::vector<std::string>;

// Keeps the order of the results, and writes a marker for an empty reference so that it shows up
// as a mismatch instead of being dereferenced.
Names NamesOf(const std::vector<Ref<Collider2D>>& found) {
    Names out;
    for (auto& c : found) out.push_back(c ? c->gameObject().name() : "<gone>");
    return out;
}
Names NamesOf(const std::vector<RaycastHit2D>& hits) {
    Names out;
    for (auto& h : hits) out.push_back(h.collider ? h.collider->gameObject().name() : "<gone>");
    return out;
}

class Physics2DTest : public PhysicsTest {
   protected:
    // Layer names are set through static calls, not on the test's world, so TearDown overwrites
    // both instead of leaving them to later tests.
    void SetUp() override {
        Physics2D::SetLayerName(8, "Enemy");
        Physics2D::SetLayerName(9, "Hero");
    }
    void TearDown() override {
        Physics2D::SetLayerName(8, "");
        Physics2D::SetLayerName(9, "");
    }
};

TEST_F(Physics2DTest, OverlapCircleFindsEveryColliderTouchingTheCircleInCreationOrder) {
    Circle("Far", {3, 0}, 0.5f);
    Circle("Rim", {1.5f, 0}, 0.5f);  // just touches a circle of radius 1
    Circle("Inside", {0.2f, 0}, 0.1f);
    Box("Box", {0, -1.4f}, {1, 1});  // its top edge at -0.9
    // Its lowest point is at 1.55 - 0.5 = 1.05, just beyond the radius of 1.
    Circle("Near miss", {0, 1.55f}, 0.5f);
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1)), (Names{"Rim", "Inside", "Box"}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0.2f, 0}, 0)), (Names{"Inside"})) << "radius 0 is a point";
}

TEST_F(Physics2DTest, LayerMasksChooseWhatQueriesSee) {
    Circle("Plain", {0, 0});
    Circle("Foe", {0.1f, 0}).SetLayer(8);
    Circle("Friend", {-0.1f, 0}).SetLayer(9);
    struct Case {
        int mask;
        Names expected;
    };
    // All three circles cover the origin and lie on the ray, so only the mask can change the
    // result. An unknown layer name adds nothing to a mask, so that case finds as little as mask
    // 0.
    const Case cases[] = {
        {Physics2D::AllLayers, {"Plain", "Foe", "Friend"}}, {1 << 0, {"Plain"}},
        {Physics2D::GetMask({"Enemy"}), {"Foe"}},           {Physics2D::GetMask({"Enemy", "Hero"}), {"Foe", "Friend"}},
        {Physics2D::GetMask({"NoSuchLayer"}), {}},          {0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1, c.mask)), c.expected) << "mask " << c.mask;
        EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0}, c.mask)), c.expected) << "mask " << c.mask;
        // Only the count is compared, because ray hits are sorted by distance: from the left the
        // ray meets Friend at -0.6, Plain at -0.5 and Foe at -0.4, which is not creation order.
        EXPECT_EQ(NamesOf(Physics2D::RaycastAll({-5, 0}, {1, 0}, 10, c.mask)).size(), c.expected.size())
            << "mask " << c.mask;
    }
    EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 8);
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    // An unknown name gives -1, which must not be used as a shift count when building a mask.
    EXPECT_EQ(Physics2D::NameToLayer("Missing"), -1);
}

TEST_F(Physics2DTest, SwitchedOffOrInactiveCollidersAreNotFound) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0, 0});
    Circle("C", {0, 0});
    a.GetComponent<CircleCollider2D>()->SetEnabled(false);
    b.SetActive(false);
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1)), (Names{"C"}));
    b.SetActive(true);
    // B returns without a step and still comes before C, though it came back later: the order
    // follows creation, not activation.
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1)), (Names{"B", "C"}));
}

TEST_F(Physics2DTest, OverlapAreaAndPoint) {
    Circle("Left", {-2, 0}, 0.5f);
    Box("Middle", {0, 0}, {1, 1});
    Circle("Right", {2, 0}, 0.5f);
    // The area spans x from -1.6 to 1. Left reaches in as far as -1.5, while Right starts at 1.5
    // and stays out.
    EXPECT_EQ(NamesOf(Physics2D::OverlapAreaAll({1, 1}, {-1.6f, -1})), (Names{"Left", "Middle"}))
        << "corners in any order";
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0.5f, 0.5f})), (Names{"Middle"})) << "the corner is inside";
    EXPECT_FALSE(Physics2D::OverlapPoint({1, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.3f})->gameObject().name(), "Right");
}

TEST_F(Physics2DTest, RaycastReturnsEveryHitNearestFirst) {
    // Made far to near: the order must come from the distance.
    Circle("C3", {6, 0}, 0.5f);
    Box("B2", {4, 0}, {1, 2});
    Circle("C1", {2, 0}, 0.5f);
    Circle("Off the line", {4, 3}, 0.5f);
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 100);  // direction need not be unit length
    ASSERT_EQ(NamesOf(hits), (Names{"C1", "B2", "C3"}));
    // Distances are in world units, not multiples of the direction: C1's near edge is at 2 - 0.5 =
    // 1.5 even though the direction has length 2.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4);
    EXPECT_NEAR(hits[1].point.x, 3.5f, 1e-4);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4);
    // The fraction is the distance over the ray's length: 5.5 / 100.
    EXPECT_NEAR(hits[2].fraction, 0.055f, 1e-5);

    // B2's near face at 3.5 is within the length of 4; C3's edge at 5.5 is not.
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 0}, {1, 0}, 4)), (Names{"C1", "B2"})) << "length cuts it short";
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 0}, {1, 0})), (Names{"C1", "B2", "C3"})) << "endless";
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({8, 0}, {-1, 0})), (Names{"C3", "B2", "C1"}));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject().name(), "C1");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
}

TEST_F(Physics2DTest, RayFromInsideCollidersHitsThemAtTheOrigin) {
    Circle("Big", {0, 0}, 2);
    Circle("Small", {0.5f, 0}, 0.8f);
    Circle("Ahead", {5, 0}, 0.5f);
    auto hits = Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 10);
    // Big and Small both contain the start and tie at distance 0, so creation order decides
    // between them.
    ASSERT_EQ(NamesOf(hits), (Names{"Big", "Small", "Ahead"}));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].distance, 0);
    EXPECT_EQ(hits[0].point, (Vec2{0.5f, 0}));
    // A pointer click: the camera looks along the view axis, so the 2D direction is zero and
    // the ray finds exactly what lies under the point.
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({5.2f, 0.1f}, {0, 0})), (Names{"Ahead"}));
    EXPECT_TRUE(Physics2D::RaycastAll({3, 3}, {0, 0}).empty());
}

TEST_F(Physics2DTest, QueriesSeeWhereCollidersWereLastPlaced) {
    GameObject& a = Circle("A", {0, 0});
    MoveTo(a, {5, 0});
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u) << "not placed again until the next step";
    // Places moved colliders without running a step.
    Physics2D::SyncTransforms();
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    MoveTo(a, {7, 0});
    Step(1);
    EXPECT_EQ(Physics2D::OverlapPointAll({7, 0}).size(), 1u);
    EXPECT_NEAR(a.GetComponent<CircleCollider2D>()->worldCenter().x, 7, 1e-6);
}

TEST_F(Physics2DTest, QueriesCoverEveryLoadedScene) {
    Circle("Here", {0, 0});
    Scene& other = world.CreateScene("Other");
    other.CreateObject("There").AddComponent<CircleCollider2D>();
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1)), (Names{"Here", "There"}));
    EXPECT_EQ(PhysicsSystem2D::Of(world).worlds().size(), 2u);
    world.UnloadScene(other);
    // The unloaded scene's colliders vanish from queries at once, but its physics world is only
    // dropped in the next step.
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1)), (Names{"Here"}));
    Step(1);
    EXPECT_EQ(PhysicsSystem2D::Of(world).worlds().size(), 1u) << "the emptied world goes";
}

TEST_F(Physics2DTest, ContactsOfACollider) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0.5f, 0});
    Circle("C", {-0.5f, 0});
    Circle("Far", {9, 0});
    // Contacts are found by the step, so there would be none to list before it.
    Step(1);
    std::vector<Ref<Collider2D>> touching;
    EXPECT_EQ(a.GetComponent<Collider2D>()->GetContacts(touching), 2);
    auto names = NamesOf(touching);
    // Sorted because the order of contacts is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"B", "C"}));
    EXPECT_TRUE(a.GetComponent<Collider2D>()->IsTouching(*b.GetComponent<Collider2D>()));
}

TEST_F(Physics2DTest, CollidersReadTheirFieldsFromContentAndCopiesKeepThem) {
    // Must come before the lookups below, which find component types by name.
    RegisterPhysicsTypes();
    const ComponentType* circleType = ComponentRegistry::Instance().Find("CircleCollider2D");
    ASSERT_NE(circleType, nullptr);
    ASSERT_NE(ComponentRegistry::Instance().Find("BoxCollider2D"), nullptr);

    auto staged = world.MakeStagedScene("Templates");
    GameObject& original = staged->CreateObject("Sensor");
    auto& made = static_cast<CircleCollider2D&>(original.AddComponent(circleType->make(), *circleType));
    ReadContext ctx;
    ReadComponentFields(made, Json::parse(R"({ "isTrigger": false, "offset": [0.5, 0], "radius": 2 })"), ctx);
    // Colliders start as triggers, so false here shows that the field was really read.
    EXPECT_FALSE(made.isTrigger);
    EXPECT_FALSE(made.inWorld()) << "a template is never in a world";

    GameObject& copy = Instantiate(original, scene);
    auto collider = copy.GetComponent<CircleCollider2D>();
    EXPECT_EQ(collider->radius, 2);
    EXPECT_EQ(collider->offset, (Vec2{0.5f, 0}));
    EXPECT_TRUE(collider->inWorld());
    // The copied circle reaches x = 0.5 + 2 = 2.5. Without the offset it would end at 2, so a hit
    // at 2.4 needs both fields.
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({2.4f, 0})), (Names{"Sensor"}));
}

}  // namespace
