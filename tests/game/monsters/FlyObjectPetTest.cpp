/*
 * Checks an icon's one-second flight along a quadratic curve. Each test places an icon in the
 * fixture's scene and sets the points it needs, then either evaluates the curve directly or calls
 * Fly and steps frames of 0.02 seconds. A finished flight removes the object, so the flying tests
 * watch it through a Ref and leave the icon reference alone after that.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "game/monsters/FlyObjectPet.h"

using engine::Ref;
using engine::Vec3;
using game::FlyObjectPet;

namespace {

class FlyObjectPetTest : public testing_support::WorldTest {
   protected:
    FlyObjectPet& Icon(Vec3 at) {
        auto& go = scene.CreateObject("Icon");
        go.transform().SetPosition(at);
        return go.AddComponent<FlyObjectPet>();
    }
    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    engine::Transform& Point(Vec3 at) {
        auto& go = scene.CreateObject("Curve");
        go.transform().SetPosition(at);
        return go.transform();
    }
};

TEST_F(FlyObjectPetTest, TheCurveRunsFromStartThroughTheControlPointToTheEnd) {
    FlyObjectPet& icon = Icon({});
    icon.StartPosition = {0, 0, 0};
    icon.EndPosition = {4, 0, 2};
    icon.CurvePosition = &Point({2, 4, 0});
    struct Case {
        float t;
        Vec3 at;
    };
    // Nested lerps: a quarter of the way the point is (1, 1.5, 0.125).
    for (const Case& c :
         {Case{0, {0, 0, 0}}, Case{0.25f, {1, 1.5f, 0.125f}}, Case{0.5f, {2, 2, 0.5f}}, Case{1, {4, 0, 2}}}) {
        SCOPED_TRACE(c.t);
        ExpectNear(icon.Bezier(c.t), c.at);
    }
}

TEST_F(FlyObjectPetTest, AFlightLastsOneSecondTurnsEveryFrameAndEndsByRemovingTheIcon) {
    FlyObjectPet& icon = Icon({9, 9, 0});
    Ref<engine::GameObject> go = &icon.gameObject();
    icon.StartPosition = {1, 0, 0};
    icon.EndPosition = {-7, 4, 0};
    engine::Transform& curve = Point({0, 6, 0});
    icon.CurvePosition = &curve;
    icon.Fly();
    EXPECT_EQ(icon.transform().position(), (Vec3{1, 0, 0}));  // moved to its start
    Frames(25, 0.02);                                         // half a second
    EXPECT_NEAR(icon.timePosition, 0.5f, 1e-4f);
    ExpectNear(icon.transform().position(), icon.Bezier(0.5f));
    EXPECT_NEAR(icon.transform().eulerAngles().z, 250, 1e-2f);  // 25 frames of 10 degrees
    // The control point is read anew every frame.
    curve.SetPosition({0, -6, 0});
    // At t = 0.52 the lowered point gives y = 2 * 0.48 * 0.52 * -6 + 0.52 * 0.52 * 4, about -1.9;
    // the old point would give about 4.1.
    Frames(1, 0.02);
    EXPECT_LT(icon.transform().position().y, 0);
    // 25 + 1 + 23 = 49 frames, or 0.98 seconds: one short of the end.
    Frames(23, 0.02);
    EXPECT_TRUE(go);
    Frames(1, 0.02);
    ExpectNear(icon.transform().position(), {-7, 4, 0});
    // Frame 50 reaches the end with the icon still there to measure; its removal shows a frame
    // later.
    Frames(1, 0.02);
    EXPECT_FALSE(go);
}

TEST_F(FlyObjectPetTest, AZeroStartFliesFromWhereTheIconStandsAndAPauseHoldsIt) {
    FlyObjectPet& icon = Icon({3, 3, 0});
    Ref<engine::GameObject> go = &icon.gameObject();
    // No control point is set here, and the flight must still finish.
    icon.EndPosition = {0, 0, 0};
    icon.Fly();
    EXPECT_EQ(icon.StartPosition, (Vec3{3, 3, 0}));
    engine::Time::SetTimeScale(0);
    Frames(100, 0.02);
    EXPECT_EQ(icon.timePosition, 0);
    engine::Time::SetTimeScale(1);
    // 1.2 seconds, enough for the whole flight and the removal after it.
    Frames(60, 0.02);
    EXPECT_FALSE(go);
}

}  // namespace
