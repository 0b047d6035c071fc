// The heal skill: every defender of the tower's defend point back to full hit points.
#include <gtest/gtest.h>

#include "SkillScene.h"
#include "game/level/HealEffect.h"
#include "game/monsters/DefendPoint.h"
#include "game/monsters/DefendersSpawner.h"

using namespace engine;

namespace {

class HealEffectTest : public level_test::SkillSceneTest {
   protected:
    HealEffectTest() {
        GameObject& go = templates->CreateObject("HealSkill");
        heal = &go.AddComponent<game::HealEffect>();
        heal->healFxTemplate = &Visual("HealFx");
        // Long enough for the visuals to be there right after the skill, short enough for the test
        // to wait until they go.
        heal->fxDuration = 0.5f;
        effect = &go;
    }
    game::HealEffect* heal = nullptr;
    GameObject* effect = nullptr;
};

TEST_F(HealEffectTest, RestoresEveryDefenderToFullWithAVisualOnEach) {
    TowerParts t = MakeTower(Kind::RangeOnly, effect);
    GameObject& pointGo = Make("DefendPoint", {0, -1});
    auto& point = pointGo.AddComponent<game::DefendPoint>();
    Finish(pointGo);
    // The effect gets from the tower to the defenders through this spawner and its defend point,
    // so both are set before the tower is finished.
    t.go->AddComponent<game::DefendersSpawner>().defPoint = &point;
    Finish(*t.go);
    Unit hurt = PlaceUnit("Hurt", {0, -1}, "Enemy", 120);
    Unit whole = PlaceUnit("Whole", {0.5f, -1});
    // Stands as near to the point as Whole does but is never added to it: being a defender counts,
    // not the distance.
    Unit stranger = PlaceUnit("Stranger", {-0.5f, -1});
    StepN();
    point.AddDefender(hurt.go, &pointGo.transform());
    point.AddDefender(whole.go, &pointGo.transform());
    // Hurt goes from 120 to 20 and Stranger from 100 to 40. Whole stays at its full 100, so
    // healing it must change nothing.
    hurt.taker->TakeDamage(100);
    stranger.taker->TakeDamage(60);
    ASSERT_EQ(hurt.taker->currentHitpoints, 20);

    UseSkill(t);
    EXPECT_EQ(hurt.taker->currentHitpoints, 120);
    EXPECT_EQ(whole.taker->currentHitpoints, 100) << "never above the maximum";
    EXPECT_EQ(stranger.taker->currentHitpoints, 40);
    EXPECT_EQ(ChildrenNamed(*hurt.go, "HealFx"), 1);
    // An unhurt defender gets the visual too, as it goes to each defender and not only to those
    // that gain hit points.
    EXPECT_EQ(ChildrenNamed(*whole.go, "HealFx"), 1);
    EXPECT_EQ(ChildrenNamed(*stranger.go, "HealFx"), 0);
    EXPECT_EQ(Live<game::HealEffect>(), 0);
    EXPECT_FALSE(log.Contains("This tower can not use heal skills"));

    // The visual lasts fxDuration, 0.5 seconds; the extra step lets its removal go through.
    StepTo(Now() + 0.5 + kStep);
    EXPECT_EQ(ChildrenNamed(*hurt.go, "HealFx"), 0);
}

TEST_F(HealEffectTest, ATowerWithoutASpawnerSaysSoAndTheEffectGoes) {
    // This tower can shoot but has no spawner, so there is no defend point to heal. The effect
    // must warn and still remove itself.
    TowerParts t = MakeTower(Kind::Archer, effect);
    Finish(*t.go);
    StepN();
    UseSkill(t);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "This tower can not use heal skills"));
    EXPECT_EQ(Live<game::HealEffect>(), 0);
}

}  // namespace
