// The defend point: its places and its turn towards the building place, the units registered
// there, and moving it for a tower: the flag, the press that places it within the tower's
// range, and the units that walk after it.
#include <gtest/gtest.h>

#include <cmath>

#include "HutScene.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// A tower standing on the building place, as the defend point sees it.
class FakeTower final : public Component, public game::IDefendPointTower {
   public:
    float radius = 2;
    // Counts calls instead of keeping a yes or no, so a test can tell a range put away once from
    // one put away twice or not at all.
    int hidden = 0;
    Vec3 TowerPosition() const override { return transform().position(); }
    float RangeRadius() const override { return radius; }
    void HideRange() override { ++hidden; }
};

// Gives the hut scene a main camera, because PressAt goes through Camera::main() to turn a world
// point into a pointer position.
class DefendPointTest : public huts_test::HutSceneTest {
   protected:
    DefendPointTest() {
        Screen::SetSize(540, 960);
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 4, -10});
        camera.AddComponent<Camera>().orthographicSize = 6;
        // Made among the templates and not in the scene, so Flags() counts only the copies a point
        // puts out.
        flag = &templates->CreateObject("Flag");
    }
    // Builds the hut, then stands the tower on the building place as a sibling of the point. The
    // point holds it in its tower field once SetVisible(true) has run. The caller gets the tower
    // back through the reference.
    game::DefendPoint& PointWithTower(FakeTower*& tower) {
        huts_test::Hut& hut = BuildHut("Hut1");
        GameObject& towerGo = scene.CreateObject("Tower", hut.point->transform().parent());
        towerGo.transform().SetPosition(kPlace);
        tower = &towerGo.AddComponent<FakeTower>();
        hut.point->defendFlagTemplate = flag;
        return *hut.point;
    }
    // A press of the pointer at a world point, as the frame's input holds it.
    void PressAt(Vec3 world) {
        InputSystem& input = Input::Of(this->world);
        const Vec3 screen = Camera::main()->WorldToScreenPoint(world);
        // The event carries no position, so the pointer has to be moved and latched before the
        // event is triggered.
        input.MovePointer(screen.xy());
        input.Latch();
        game::EventManager::TriggerEvent(game::EventNames::UserClick, nullptr);
    }
    static float Angle(const Transform& t) {
        // fmod keeps the sign of its input: -90 stays -90 and the next line brings it to 270.
        float z = std::fmod(t.eulerAngles().z, 360.0f);
        return z < 0 ? z + 360 : z;
    }
    int Flags() const {
        int n = 0;
        // The tests count right after an event, with no frame between, so a flag that has been
        // asked to go must not count even if it is still among the roots.
        for (GameObject* root : scene.RootObjects()) n += root->name() == "Flag" && !root->destroyRequested();
        return n;
    }

    GameObject* flag = nullptr;
};

TEST_F(DefendPointTest, ItCopiesItsPlacesAndFacesItsBuildingPlace) {
    struct Case {
        const char* what;
        Vec3 point;
        bool clockwise;
        float angle;
        Vec3 firstPlace;  // P0 stands half a unit along the point's x axis
    };
    // Anticlockwise, the angle is the direction towards the building place plus 90 degrees. From
    // (0, 3) the place lies straight up, at 90, which gives 180 and turns the half unit along x to
    // (-0.5, 3). Clockwise is half a turn away from that.
    const Case cases[] = {
        {"below, anticlockwise", {0, 3, 0}, false, 180, {-0.5f, 3, 0}},
        {"below, clockwise", {0, 3, 0}, true, 0, {0.5f, 3, 0}},
        {"to the right, anticlockwise", {3, 6, 0}, false, 270, {3, 5.5f, 0}},
        {"to the right, clockwise", {3, 6, 0}, true, 90, {3, 6.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& place = scene.CreateObjectDeferred("Place");
        place.transform().SetPosition(kPlace);
        place.AddComponent<game::BuildingPlace>();
        GameObject& pointGo = scene.CreateObjectDeferred("Point", &place.transform());
        pointGo.transform().SetPosition(c.point);
        auto& point = pointGo.AddComponent<game::DefendPoint>();
        point.defendPointTemplate = places;
        point.clockwiseDirection = c.clockwise;
        // The template and the direction must be set before this call: the checks below run
        // without a frame, so the places are copied and the turn is made while construction
        // finishes.
        scene.FinishConstruction(place);

        EXPECT_NEAR(Angle(point.transform()), c.angle, 1e-3f);
        ASSERT_EQ(point.GetDefendPoints().size(), 2u);
        EXPECT_EQ(point.GetDefendPoints()[0]->gameObject().name(), "P0");
        EXPECT_EQ(point.GetDefendPoints()[1]->gameObject().name(), "P1");
        EXPECT_LT(Vec3::Distance(point.GetDefendPoints()[0]->position(), c.firstPlace), 1e-4f);
        // With nobody registered, the free position is the point itself and not one of its copied
        // places.
        EXPECT_EQ(point.GetFreeDefendPosition().Get(), &point.transform());
        Destroy(place);
    }
}

TEST_F(DefendPointTest, AUnitThatDiesLeavesItsPlaceAndTheOthersStay) {
    huts_test::Hut& hut = BuildHut("Hut1");
    Frames(1);  // the hut's own monster comes first
    Ref<GameObject> own = Out(hut);
    GameObject& a = Instantiate(*monsters[0], scene);
    GameObject& b = Instantiate(*monsters[1], scene);
    Transform* spot = hut.point->GetDefendPoints()[1].Get();
    hut.point->AddDefender(&a, &hut.point->transform());
    hut.point->AddDefender(&b, &hut.point->transform());
    hut.point->AddDefender(&a, spot);  // registered again: the new spot, the same place in line
    ASSERT_EQ(hut.point->activeDefenders.size(), 3u);
    EXPECT_EQ(hut.point->activeDefenders[1].second.Get(), spot);

    Kill(&a);
    Frames(1);
    // The list keeps the order of registration, so b moves up behind the hut's own monster.
    EXPECT_EQ(hut.point->GetDefenderList(), (std::vector<Ref<GameObject>>{own, &b}));
    game::EventManager::TriggerEvent(game::EventNames::UnitDie, nullptr);  // no unit: nothing goes
    EXPECT_EQ(hut.point->GetDefenderList().size(), 2u);
}

TEST_F(DefendPointTest, ATowersMoveShowsTheFlagAndAPressOnTheInterfacePutsItAway) {
    FakeTower* tower = nullptr;
    game::DefendPoint& point = PointWithTower(tower);
    Frames(1);
    point.SetVisible(false);  // not being moved: nothing to put away
    EXPECT_EQ(tower->hidden, 0);

    point.SetVisible(true);
    point.SetVisible(true);  // once is enough
    EXPECT_EQ(point.myState, game::DefendPoint::MyState::Active);
    EXPECT_EQ(point.tower.Get(), static_cast<game::IDefendPointTower*>(tower));
    ASSERT_TRUE(point.activeDefendFlag);
    EXPECT_EQ(point.activeDefendFlag->transform().position(), kPoint);
    EXPECT_EQ(Flags(), 1);

    // No frame runs after this: the state, the range and the flag all change within the event. The
    // range is hidden once although the point was shown twice.
    game::EventManager::TriggerEvent(game::EventNames::UserUiClick, nullptr);
    EXPECT_EQ(point.myState, game::DefendPoint::MyState::Inactive);
    EXPECT_EQ(tower->hidden, 1);
    EXPECT_EQ(Flags(), 0);
    EXPECT_EQ(point.transform().position(), kPoint);
}

TEST_F(DefendPointTest, APressOnTheMapPlacesThePointWithinTheTowersRangeAndItsUnitsFollow) {
    FakeTower* tower = nullptr;
    game::DefendPoint& point = PointWithTower(tower);
    huts_test::Hut& hut = *huts.back();
    Frames(1);
    GameObject* unit = Out(hut);
    ASSERT_NE(unit, nullptr);
    Seconds(2);  // standing at the point, idle

    struct Case {
        const char* what;
        Vec3 pressed;
        Vec3 placed;
    };
    // The range is measured from the tower, not from where the point last stood. With the tower at
    // (0, 6) and a radius of 2, (1, 5) is about 1.41 away and is taken as pressed; (6, 6) is 6
    // away and is pulled in to (2, 6).
    const Case cases[] = {
        {"inside the range", {1, 5, 0}, {1, 5, 0}},
        {"outside: on the range's edge towards the press", {6, 6, 0}, {2, 6, 0}},
    };
    // Both cases move the same point, so their order matters: the check after the loop expects the
    // place the last one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        point.SetVisible(true);
        PressAt(c.pressed);
        EXPECT_EQ(point.myState, game::DefendPoint::MyState::Inactive);
        EXPECT_LT(Vec3::Distance(point.transform().position(), c.placed), 1e-3f);
        EXPECT_EQ(Flags(), 0);
        // It faces the tower, as at the start.
        const Vec3 towards = tower->TowerPosition() - point.transform().position();
        // The anticlockwise rule again: at (2, 6) the tower lies at 180 degrees, so the point
        // turns to 270.
        const float facing = std::atan2(towards.y, towards.x) * 180 / 3.14159265f + 90;
        // Compared modulo a full turn: a tiny negative y would make atan2 return about -180 and
        // facing -90, which is the same turn as 270.
        EXPECT_NEAR(std::remainder(Angle(point.transform()) - facing, 360.0f), 0, 1e-2f);
        // The unit is sent off within the press itself, before another frame runs.
        EXPECT_TRUE(unit->GetComponent<game::AiStateMove>()->enabled());
        Seconds(3);
        EXPECT_LT(Vec2::Distance(unit->transform().position().xy(), c.placed.xy()), 1e-3f);
    }

    PressAt({0, 0, 0});  // not being moved: a press leaves it
    EXPECT_LT(Vec3::Distance(point.transform().position(), cases[1].placed), 1e-3f);
}

}  // namespace
