// The volley skill: one shot of its own projectile at every enemy in the tower's circle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillScene.h"
#include "game/level/FlurryStrikeEffect.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class FlurryStrikeEffectTest : public level_test::SkillSceneTest {
   protected:
    FlurryStrikeEffectTest() {
        GameObject& go = templates->CreateObject("VolleySkill");
        go.AddComponent<game::FlurryStrikeEffect>().bulletTemplate = volley;
        effect = &go;
    }
    GameObject* effect = nullptr;
};

TEST_F(FlurryStrikeEffectTest, FiresOnceAtEachEnemyInTheCircleAndKeepsTheAttacksOwnProjectile) {
    TowerParts t = MakeTower(Kind::Archer, effect);
    Finish(*t.go);
    Enemy("Near", {1, 0});
    // The circle's radius is the larger scale, 3: this body reaches into it, one further out does not.
    Unit edge = Enemy("Edge", {0, 3.2f});
    Enemy("Beyond", {0, -3.4f});
    Enemy("OffLayer", {-1, 0}, 0);
    StepN();
    UseSkill(t);
    EXPECT_EQ(Shots(), (Lines{"Volley>Near", "Volley>Edge"}));
    EXPECT_EQ(Live<game::FlurryStrikeEffect>(), 0);
    EXPECT_EQ(t.bow->arrowTemplate.Get(), arrow);

    t.bow->Fire(&edge.go->transform());
    StepN(2);
    EXPECT_EQ(Shots(), (Lines{"Volley>Near", "Volley>Edge", "Arrow>Edge"}));
}

TEST_F(FlurryStrikeEffectTest, ATowerWithoutARangedAttackSaysSoAndTheEffectGoes) {
    TowerParts t = MakeTower(Kind::RangeOnly, effect);
    Finish(*t.go);
    Enemy("Near", {1, 0});
    StepN();
    UseSkill(t);
    EXPECT_TRUE(log.Contains("This tower can not use attack skills"));
    EXPECT_EQ(Shots(), Lines{});
    EXPECT_EQ(Live<game::FlurryStrikeEffect>(), 0);
}

}  // namespace
