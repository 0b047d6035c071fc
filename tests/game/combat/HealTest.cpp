/*
 * Checks an area heal that gives hit points to one wounded unit per cooldown. Healer places the
 * healing circle at the origin and Wounded puts damaged units inside it; the tests then advance in
 * fixed steps and read hit points, the cooldown counter and the visual's children. The counter
 * rises to the cooldown, where the heal is ready, and drops to zero when a heal is given.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "game/combat/Heal.h"

using namespace engine;
using namespace combat_test;

namespace {

class HealTest : public EffectTest {
   protected:
    // A healer's touch of radius 1 for monsters: 5 hit points every 0.5 s.
    game::Heal& Healer(Vec2 at = {}) {
        GameObject& h = Make("Healer", at);
        h.SetTag("Defender");
        h.AddComponent<CircleCollider2D>().radius = 1;
        auto& heal = h.AddComponent<game::Heal>();
        heal.healAmount = 5;
        heal.cooldown = 0.5f;
        heal.tags = {"Defender"};
        Finish(h);
        return heal;
    }
    Unit Wounded(const std::string& name, Vec2 at, int hp, const char* tag = "Defender") {
        Unit u = PlaceUnit(name, at, tag);
        // Lowers only the current value; the maximum stays at 100, which leaves room to heal.
        u.taker->currentHitpoints = hp;
        return u;
    }
};

TEST_F(HealTest, OneWoundedUnitIsHealedPerCooldownInAll) {
    Unit a = Wounded("A", {0.5f, 0}, 50);
    Unit b = Wounded("B", {-0.5f, 0}, 50);
    Unit hero = Wounded("Hero", {0, 0.5f}, 50, "Enemy");
    auto& heal = Healer();
    StepN();
    // The sum is compared because the test does not fix which of the two is chosen: 50 + 50 + 5 =
    // 105.
    EXPECT_EQ(a.taker->currentHitpoints + b.taker->currentHitpoints, 105) << "the first heal comes at once, to one";
    EXPECT_EQ(heal.cooldownCounter, 0.0f);
    StepTo(Now() + 0.5 - kStep);
    EXPECT_EQ(a.taker->currentHitpoints + b.taker->currentHitpoints, 105);
    StepN();
    EXPECT_EQ(a.taker->currentHitpoints + b.taker->currentHitpoints, 110);
    // Two more seconds hold four cooldowns of 0.5 s, so 110 + 4 * 5 = 130.
    StepTo(Now() + 2);
    EXPECT_EQ(a.taker->currentHitpoints + b.taker->currentHitpoints, 130);
    EXPECT_EQ(hero.taker->currentHitpoints, 50) << "not an allowed tag";
}

TEST_F(HealTest, FullUnitsLeaveTheCooldownReadyAndHealsStopAtTheMaximum) {
    Unit full = PlaceUnit("Full", {0.5f, 0}, "Defender");
    auto& heal = Healer();
    StepN(5);
    EXPECT_EQ(full.taker->currentHitpoints, 100);
    EXPECT_FLOAT_EQ(heal.cooldownCounter, heal.cooldown) << "nobody needed it";

    // The heal is still ready, so the next step gives it at once, and 98 + 5 is cut to 100.
    full.taker->currentHitpoints = 98;
    StepN();
    EXPECT_EQ(full.taker->currentHitpoints, 100) << "capped";
    EXPECT_EQ(heal.cooldownCounter, 0.0f);
}

TEST_F(HealTest, TheVisualShowsOnTheHealedUnitForItsTime) {
    Unit a = Wounded("A", {0.5f, 0}, 50);
    auto& heal = Healer();
    heal.healVisual = &Visual("Sparkle");
    heal.healVisualDuration = 0.25f;
    StepN();
    EXPECT_EQ(ChildrenNamed(*a.go, "Sparkle"), 1);
    // One step beyond the visual's time, yet well before the next heal at 0.5 s could add a new
    // one.
    StepTo(Now() + 0.25 + kStep);
    EXPECT_EQ(ChildrenNamed(*a.go, "Sparkle"), 0);
}

TEST_F(HealTest, ADeadUnitIsNotHealed) {
    Unit a = Wounded("A", {0.5f, 0}, 50);
    // Hit points stay at 50, so the flag alone has to keep the unit from being chosen.
    a.taker->die = true;  // dying, its colliders not off yet
    auto& heal = Healer();
    heal.healVisual = &Visual("Sparkle");
    StepN(3);
    EXPECT_EQ(a.taker->currentHitpoints, 50);
    EXPECT_EQ(ChildrenNamed(*a.go, "Sparkle"), 0);
    EXPECT_FLOAT_EQ(heal.cooldownCounter, heal.cooldown);
}

}  // namespace
