/*
 * Moves units into a capture point and checks which of them are taken, what is announced and when
 * the level is lost. A unit starts well outside, MoveIn puts it on the point, and the physics of
 * the next frames reports the contact. The results come back over the event bus, where a spy
 * records them and Heard hands them out. The bus is therefore created before everything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelScene.h"
#include "engine/physics/Collider2D.h"
#include "game/level/CaptureLimit.h"
#include "game/level/CapturePoint.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class CapturePointTest : public testing_support::WorldTest {
   protected:
    CapturePointTest() {
        // The instance is static and may still hold the manager of an earlier test, so it is
        // emptied before this world's own is created.
        game::EventManager::instance = nullptr;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        spy = &scene.CreateObject("Spy").AddComponent<level_test::EventSpy>();
        GameObject& point = scene.CreateObject("CapturePoint");
        point.AddComponent<CircleCollider2D>().radius = 0.5f;
        point.AddComponent<game::CapturePoint>();
    }
    // A unit at x = 5 with a collider of this kind; it walks in with MoveIn.
    GameObject& Unit(const std::string& name, bool trigger) {
        GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition({5, 0, 0});
        auto& body = go.AddComponent<CircleCollider2D>();
        body.radius = 0.3f;
        body.isTrigger = trigger;
        return go;
    }
    void MoveIn(GameObject& go) {
        // The circles overlap here, since the distance 0.2 is below 0.3 + 0.5, while at x = 5 they
        // are far apart. The frames leave time for the contact and for the removal of a captured
        // unit.
        go.transform().SetPosition({0.2f, 0, 0});
        Frames(3);
    }
    // Returns the captures and defeats since the last call and empties the record, so each check
    // sees only what its own step caused.
    Lines Heard() {
        Lines out;
        for (const auto& h : spy->heard)
            if (h.name == "Captured" || h.name == "Defeat") out.push_back(h.name + " " + h.objName);
        spy->heard.clear();
        return out;
    }
    level_test::EventSpy* spy = nullptr;
};

TEST_F(CapturePointTest, ATriggerThatEntersIsTakenAndReported) {
    GameObject& raider = Unit("Raider", true);
    // A Ref turns empty once its object is destroyed, so it can be tested after the capture, when
    // the plain reference must no longer be used.
    Ref<GameObject> handle = &raider;
    Frames(2);
    EXPECT_TRUE(Heard().empty());
    MoveIn(raider);
    EXPECT_EQ(Heard(), (Lines{"Captured Raider"}));
    EXPECT_FALSE(handle);
}

TEST_F(CapturePointTest, ABodyThatIsNoTriggerWalksThrough) {
    GameObject& wall = Unit("Wall", false);
    Ref<GameObject> handle = &wall;
    MoveIn(wall);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(handle);
}

TEST_F(CapturePointTest, AUnitWithTwoTriggersIsCapturedOnce) {
    GameObject& raider = Unit("Raider", true);
    // Both colliders enter the point and belong to one unit, which must still count as a single
    // capture.
    raider.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    MoveIn(raider);
    EXPECT_EQ(Heard(), (Lines{"Captured Raider"}));
}

TEST_F(CapturePointTest, TheCaptureLimitLosesTheLevelOnceAtItsCount) {
    auto& limit = scene.CreateObject("Level").AddComponent<game::CaptureLimit>();
    // The second capture reaches the limit and brings the defeat. The third is still counted, but
    // must not announce the defeat again.
    limit.allowedCaptures = 2;
    GameObject* raiders[] = {&Unit("R1", true), &Unit("R2", true), &Unit("R3", true)};
    MoveIn(*raiders[0]);
    EXPECT_EQ(Heard(), (Lines{"Captured R1"}));
    MoveIn(*raiders[1]);
    EXPECT_EQ(Heard(), (Lines{"Captured R2", "Defeat -"}));
    MoveIn(*raiders[2]);
    EXPECT_EQ(Heard(), (Lines{"Captured R3"}));
    EXPECT_EQ(limit.captured, 3);
}

}  // namespace
