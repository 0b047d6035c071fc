/*
 * Checks an aura that heals wounded units with an allowed tag around its healer at a fixed
 * interval. The circle's size comes from a collider scaled with the healer, and that collider is
 * switched off once it has served as a measure. The first attempt comes in the healer's first
 * step; after it the cooldown runs anew, whether or not somebody was healed. Units start with 100
 * hitpoints, which is also the cap.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "game/combat/AoeHeal.h"

using namespace engine;
using namespace combat_test;

namespace {

class AoeHealTest : public EffectTest {
   protected:
    // A healer whose aura's collider has radius 1; every 0.5 s it heals monsters by 4.
    game::AoeHeal& Healer(float scaleX = 1) {
        GameObject& h = Make("Healer");
        h.SetTag("Defender");
        // A negative x scale turns the healer to face the other way, while y keeps the plain size.
        h.transform().SetLocalScale({scaleX, std::fabs(scaleX), 1});
        aura = &h.AddComponent<CircleCollider2D>();
        aura->radius = 1;
        auto& heal = h.AddComponent<game::AoeHeal>();
        // The field takes the collider and not a number; the scaled radius is worked out from it.
        heal.radius = aura;
        heal.healAmount = 4;
        heal.cooldown = 0.5f;
        heal.tags = {"Defender"};
        Finish(h);
        return heal;
    }
    Unit Wounded(const std::string& name, Vec2 at, int hp = 50, const char* tag = "Defender") {
        Unit u = PlaceUnit(name, at, tag);
        // Hitpoints are overwritten after the unit has been placed, so its own setup cannot refill
        // them.
        u.taker->currentHitpoints = hp;
        return u;
    }
    CircleCollider2D* aura = nullptr;
};

TEST_F(AoeHealTest, TheRadiusFollowsTheSizeOfTheHealerWhicheverWayItFaces) {
    struct Case {
        float scaleX;
        bool reaches;  // a unit 1.6 away, whose body reaches to 1.3
    };
    // The radius is 1 times the absolute x scale. A scale of 2 or -2 gives 2, which covers the
    // body's near edge at 1.3; 1 and -1 fall short of it.
    const Case cases[] = {{1, false}, {2, true}, {-2, true}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scaleX));
        Unit u = Wounded("U", {1.6f, 0});
        auto& heal = Healer(c.scaleX);
        StepN();
        EXPECT_FLOAT_EQ(heal.Radius(), std::fabs(c.scaleX));
        EXPECT_EQ(u.taker->currentHitpoints, c.reaches ? 54 : 50);
        EXPECT_FALSE(aura->enabled()) << "the aura's collider only gives the radius";
        Destroy(heal.gameObject());
        Destroy(*u.go);
        StepN();
    }
}

TEST_F(AoeHealTest, EveryWoundedAllowedUnitInTheCircleIsHealedEachCooldown) {
    Unit a = Wounded("A", {0.5f, 0});
    // Healing by 4 would give 102, so this one shows the cap.
    Unit b = Wounded("B", {-0.5f, 0}, 98);
    Unit full = PlaceUnit("Full", {0, 0.5f}, "Defender");
    Unit hero = Wounded("Hero", {0, -0.5f}, 50, "Enemy");
    auto& heal = Healer();
    heal.healVisual = &Visual("Sparkle");
    StepN();
    EXPECT_EQ(a.taker->currentHitpoints, 54);
    EXPECT_EQ(b.taker->currentHitpoints, 100) << "capped";
    EXPECT_EQ(hero.taker->currentHitpoints, 50);
    EXPECT_EQ(ChildrenNamed(*a.go, "Sparkle"), 1);
    EXPECT_EQ(ChildrenNamed(*full.go, "Sparkle"), 0);
    // After 0.5 s the cooldown has only just run out; the second heal, from 54 to 58, falls in the
    // step after it.
    StepTo(Now() + 0.5);
    EXPECT_EQ(a.taker->currentHitpoints, 54);
    StepN();
    EXPECT_EQ(a.taker->currentHitpoints, 58);
}

TEST_F(AoeHealTest, TheCooldownRestartsWhenNobodyNeededHealing) {
    auto& heal = Healer();
    StepN();
    // The counter runs upwards, so zero means that the wait has just begun again. Had the empty
    // attempt not reset it, A would be healed in its first step instead of after 0.5 s.
    EXPECT_EQ(heal.cooldownCounter, 0.0f);
    Unit a = Wounded("A", {0.5f, 0});
    StepTo(Now() + 0.5);
    EXPECT_EQ(a.taker->currentHitpoints, 50);
    StepN();
    EXPECT_EQ(a.taker->currentHitpoints, 54);
}

TEST_F(AoeHealTest, AHealPlaysTheSpecialClipWhenTheHealerHasOne) {
    struct Case {
        bool wounded, hasClip;
        int triggers;
    };
    // The trigger needs both a unit that was really healed and a "Special" clip in the controller;
    // each of the other cases lacks one of the two.
    for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(std::string(c.wounded ? "wounded" : "full") + (c.hasClip ? ", clip" : ", no clip"));
        Unit u = Wounded("U", {0.5f, 0}, c.wounded ? 50 : 100);
        // Built by hand because the animator and its controller have to be in place before the
        // healer is finished.
        GameObject& h = Make("Healer");
        auto& anim = h.AddComponent<Animator>();
        anim.controller = &ControllerWith({{c.hasClip ? "Special" : "Idle", 1, false}});
        auto& col = h.AddComponent<CircleCollider2D>();
        auto& heal = h.AddComponent<game::AoeHeal>();
        heal.radius = &col;
        Finish(h);
        StepN();
        EXPECT_EQ(anim.TriggerCount("special"), c.triggers);
        Destroy(h);
        Destroy(*u.go);
        StepN();
    }
}

}  // namespace
