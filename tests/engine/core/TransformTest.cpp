/*
 * Checks the transform hierarchy: how local and world values are derived from each other through
 * parents, what reparenting keeps, when the pose version moves, and how Euler angles convert. The
 * tests build small trees in the fixture's scene, set values on one side and read them on the
 * other. Refused operations are checked through the fixture's log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::WorldTest {};

// Compares each axis with a tolerance, since rotating in floats does not give exact values.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    GameObject& p = scene.CreateObject("P");
    GameObject& c = scene.CreateObject("C", &p.transform());
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalEulerAngles({0, 0, 90});
    p.transform().SetLocalScale({2, 2, 1});
    c.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1,0,0) doubles to (2,0,0), turns 90 degrees about z to
    // (0,2,0), and moves by (10,0,0) to (10,2,0).
    ExpectNear(c.transform().position(), {10, 2, 0});
    ExpectNear(c.transform().lossyScale(), {2, 2, 1});
    // The same steps backwards: (10,4,0) less (10,0,0) is (0,4,0), turned back it is (4,0,0), and
    // halved it is (2,0,0).
    c.transform().SetPosition({10, 4, 0});
    ExpectNear(c.transform().localPosition(), {2, 0, 0});
    ExpectNear(p.transform().InverseTransformPoint({10, 4, 0}), {2, 0, 0});
    EXPECT_NEAR(c.transform().eulerAngles().z, 90, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPositionAndOrder) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    GameObject& c = scene.CreateObject("C");
    a.transform().SetPosition({5, 5, 0});
    c.transform().SetPosition({1, 2, 0});
    // By default SetParent keeps the world position and recomputes the local one: (1,2,0) under a
    // parent at (5,5,0) becomes (-4,-3,0).
    b.transform().SetParent(&a.transform());
    c.transform().SetParent(&a.transform());
    ExpectNear(c.transform().position(), {1, 2, 0});
    ExpectNear(c.transform().localPosition(), {-4, -3, 0});
    ASSERT_EQ(a.transform().childCount(), 2);
    // Children keep the order in which they were attached: B is 0 and C is 1.
    EXPECT_EQ(a.transform().GetChild(1), &c.transform());
    EXPECT_EQ(c.Path(), "A/C");
    EXPECT_EQ(a.transform().Find("C"), &c.transform());
    EXPECT_EQ(scene.RootObjects().size(), 1u);
}

// Readers that keep a composed world pose trust poseVersion(): every setter on the transform
// or above it, and every new parent, must move it on; a sibling's change must not.
TEST_F(TransformTest, PoseVersionMovesWithEveryChangeUpTheChain) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& mid = scene.CreateObject("Mid", &root.transform());
    GameObject& leaf = scene.CreateObject("Leaf", &mid.transform());
    GameObject& sibling = scene.CreateObject("Sibling", &root.transform());
    GameObject& other = scene.CreateObject("Other");
    struct Case {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // The order matters, as each case works on the tree the earlier ones left. Once Mid hangs
    // under Other, moving Root must no longer touch the leaf while moving Other must. The last
    // case sets the parent the leaf already has, which counts as no change.
    const Case cases[] = {
        {"root local position",
         [&] {
             root.transform().SetLocalPosition({1, 0, 0});
         },
         true},
        {"root world position",
         [&] {
             root.transform().SetPosition({2, 0, 0});
         },
         true},
        {"root local rotation",
         [&] {
             root.transform().SetLocalRotation(Quat::Euler({0, 0, 10}));
         },
         true},
        {"root euler angles",
         [&] {
             root.transform().SetEulerAngles({0, 0, 20});
         },
         true},
        {"mid local euler",
         [&] {
             mid.transform().SetLocalEulerAngles({0, 0, 30});
         },
         true},
        {"mid world rotation",
         [&] {
             mid.transform().SetRotation(Quat::Euler({0, 0, 40}));
         },
         true},
        {"mid scale",
         [&] {
             mid.transform().SetLocalScale({-1, 1, 1});
         },
         true},
        {"leaf itself",
         [&] {
             leaf.transform().SetLocalPosition({0, 1, 0});
         },
         true},
        {"sibling of mid",
         [&] {
             sibling.transform().SetPosition({9, 9, 0});
         },
         false},
        {"mid to another parent", [&] { mid.transform().SetParent(&other.transform(), false); }, true},
        {"old root after leaving",
         [&] {
             root.transform().SetPosition({7, 0, 0});
         },
         false},
        {"new root",
         [&] {
             other.transform().SetPosition({3, 0, 0});
         },
         true},
        {"leaf to no parent", [&] { leaf.transform().SetParent(nullptr); }, true},
        {"same parent again", [&] { leaf.transform().SetParent(nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto before = leaf.transform().poseVersion();
        c.act();
        // Only a difference is asked for, so one setter may move the version by more than one
        // step.
        EXPECT_EQ(leaf.transform().poseVersion() != before, c.moves);
    }
}

TEST_F(TransformTest, ParentingUnderOwnChildIsRefused) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", &a.transform());
    // Accepting this would close a loop between A and B, and a walk up the parents would never
    // end. A stays a root.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot parent 'A' under its own child 'A/B'"));
}

TEST_F(TransformTest, FacingFlipKeepsMagnitude) {
    GameObject& a = scene.CreateObject("A");
    a.transform().SetLocalScale({-1.5f, 1.5f, 1});
    // The sign must survive as well as the size, or a mirrored object would lose its facing.
    ExpectNear(a.transform().lossyScale(), {-1.5f, 1.5f, 1});
}

TEST_F(TransformTest, EulerRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}, {0, 0, 270}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        // Different angles can describe one rotation, such as 270 and -90 about z, so the two are
        // compared by what they do to a vector and not number by number.
        Quat q1 = Quat::Euler(e), q2 = Quat::Euler(back);
        Vec3 v{1, 2, 3};
        ExpectNear(q1.Rotate(v), q2.Rotate(v));
    }
}

}  // namespace
