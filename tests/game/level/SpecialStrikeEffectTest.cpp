// The special shot skill: one shot of its own projectile at the first enemy in the circle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillScene.h"
#include "game/level/SpecialStrikeEffect.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class SpecialStrikeEffectTest : public level_test::SkillSceneTest {
   protected:
    SpecialStrikeEffectTest() {
        GameObject& go = templates->CreateObject("SpecialSkill");
        // The skill's projectile differs from the bow's arrow, so the kind in Shots() tells which
        // template was fired.
        go.AddComponent<game::SpecialStrikeEffect>().bulletTemplate = volley;
        effect = &go;
    }
    GameObject* effect = nullptr;
};

TEST_F(SpecialStrikeEffectTest, FiresAtTheFirstEnemyOnlyAndAtNothingInAnEmptyCircle) {
    TowerParts t = MakeTower(Kind::Archer, effect);
    Finish(*t.go);
    // One unit from the tower, well inside the area of radius 3, so only its layer 0 keeps it from
    // being a target.
    Enemy("OffLayer", {-1, 0}, 0);
    StepN();
    UseSkill(t);
    EXPECT_EQ(Shots(), Lines{});
    // The effect object goes away even when it found nothing to shoot at.
    EXPECT_EQ(Live<game::SpecialStrikeEffect>(), 0);
    EXPECT_FALSE(log.Contains("This tower can not use attack skills"));

    Enemy("First", {1, 0});
    Enemy("Second", {0, 1});
    StepN();
    UseSkill(t);
    EXPECT_EQ(Shots(), (Lines{"Volley>First"}));
    // Firing the volley must leave the bow's own arrow in place for its ordinary shots.
    EXPECT_EQ(t.bow->arrowTemplate.Get(), arrow);
    EXPECT_EQ(Live<game::SpecialStrikeEffect>(), 0);
}

TEST_F(SpecialStrikeEffectTest, ATowerWithoutARangedAttackSaysSo) {
    TowerParts t = MakeTower(Kind::RangeOnly, effect);
    Finish(*t.go);
    // At distance 1 it is inside the range display's radius of 2, so the missing bow is what
    // prevents the shot.
    Enemy("Near", {1, 0});
    StepN();
    UseSkill(t);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "This tower can not use attack skills"));
    EXPECT_EQ(Shots(), Lines{});
    EXPECT_EQ(Live<game::SpecialStrikeEffect>(), 0);
}

}  // namespace
