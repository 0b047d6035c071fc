/*
 * Checks that the rotator turns an object about its own up axis by `speed` degrees per second, by
 * running steps and comparing its axes before and after.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "game/combat/Rotator.h"

using namespace engine;
using namespace combat_test;

namespace {

using RotatorTest = EffectTest;

TEST_F(RotatorTest, SpinsAboutItsOwnVerticalAxisBySpeedDegreesPerSecond) {
    GameObject& go = Make("Stars");
    go.transform().SetLocalEulerAngles({0, 0, 30});  // tilted: its own up is not the world's
    go.AddComponent<game::Rotator>().speed = 90;
    Finish(go);
    // A turn about this axis leaves it where it is, while right flips its sign after 90 * 2 = 180
    // degrees.
    const Vec3 up = go.transform().rotation().Rotate({0, 1, 0});
    const Vec3 right = go.transform().right();
    StepN(64);  // 2 s: half a turn
    Vec3 nowUp = go.transform().rotation().Rotate({0, 1, 0});
    Vec3 nowRight = go.transform().right();
    EXPECT_NEAR(nowUp.x, up.x, 1e-4f);
    EXPECT_NEAR(nowUp.y, up.y, 1e-4f);
    EXPECT_NEAR(nowRight.x, -right.x, 1e-4f);
    EXPECT_NEAR(nowRight.y, -right.y, 1e-4f);
    StepN(64);
    EXPECT_NEAR(go.transform().right().x, right.x, 1e-4f) << "a whole turn in 4 s";
}

TEST_F(RotatorTest, TheDefaultIsFiftyDegreesPerSecond) {
    GameObject& go = Make("Stars");
    go.AddComponent<game::Rotator>();
    Finish(go);
    // 32 steps make one second, so the angle equals the speed.
    StepN(32);
    EXPECT_NEAR(go.transform().localEulerAngles().y, 50, 1e-3f);
}

}  // namespace
