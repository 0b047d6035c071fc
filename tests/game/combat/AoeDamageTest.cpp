/*
 * Checks damage dealt to an area at the moment a projectile is destroyed. The area component takes
 * the damage from the bullet on the same object, multiplies it by its rate and hits the units with
 * an allowed tag inside the radius. A test therefore steps once with the shell in place, destroys
 * it and steps again before it reads hitpoints, which start at 100. Leaving the scene suppresses
 * the hit.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "game/combat/AoeDamage.h"
#include "game/combat/BulletArrow.h"

using namespace engine;
using namespace combat_test;

namespace {

// A projectile that stays where it is put until it is destroyed.
class StillBullet : public Component, public game::IBullet {
   public:
    int damage = 0;
    void SetDamage(int d) override { damage = d; }
    int GetDamage() const override { return damage; }
    void Fire(Ref<Transform>) override {}
};

class AoeDamageTest : public EffectTest {
   protected:
    // A shell with area damage on "Enemy" units within 1; an arrow when `flies`.
    game::AoeDamage& Shell(Vec2 at, int damage, float rate, bool flies = false) {
        GameObject& s = Make("Shell", at);
        if (flies)
            s.AddComponent<game::BulletArrow>().damage = damage;
        else
            s.AddComponent<StillBullet>().damage = damage;
        // Must share the object with the bullet above, whose damage is the base for the area's
        // share.
        auto& aoe = s.AddComponent<game::AoeDamage>();
        aoe.aoeDamageRate = rate;
        aoe.radius = 1;
        aoe.tags = {"Enemy"};
        Finish(s);
        return aoe;
    }
};

TEST_F(AoeDamageTest, EachUnitTakesTheRateOfTheDamageRoundedUp) {
    struct Case {
        int damage;
        float rate;
        int dealt;
    };
    // The result is the ceiling of damage times rate: 20 x 0.25 = 5 stays 5, while 25 x 0.1 = 2.5
    // becomes 3 and 1 x 0.01 becomes 1. Only zero damage deals zero.
    const Case cases[] = {
        {3, 0.5f, 2},                   // 1.5 up
        {3, 1, 3},                      // exact products stay
        {20, 0.25f, 5}, {25, 0.1f, 3},  // 2.5 up
        {1, 0.01f, 1},                  // any share of a hit hurts
        {0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.damage) + " at rate " + std::to_string(c.rate));
        Unit u = PlaceUnit("U", {0.5f, 0});
        auto& shell = Shell({0, 0}, c.damage, c.rate);
        StepN();
        EXPECT_EQ(shell.AreaDamage(), c.dealt);
        // Destroying the shell is what sets off the area; the hitpoints are read after the
        // following step.
        Destroy(shell.gameObject());
        StepN();
        EXPECT_EQ(u.taker->currentHitpoints, 100 - c.dealt);
        // The unit goes too, or the next case would find two units in the circle.
        Destroy(*u.go);
        StepN();
    }
}

TEST_F(AoeDamageTest, HitsAllowedUnitsInTheCircleOncePerColliderWithBurstAndSound) {
    auto& audio = scene.CreateObject("Audio").AddComponent<FakeAudio>();
    game::CombatSeams::audioManager = &audio;
    Unit a = PlaceUnit("A", {0.5f, 0});
    Unit far = PlaceUnit("Far", {2, 0});
    Unit monster = PlaceUnit("Monster", {-0.5f, 0}, "Defender");
    // Made without being finished, so that the second collider is there before the unit starts.
    // Two colliders at 10 damage each take it from 100 to 80.
    Unit twoBodies = MakeUnit("TwoBodies", {0, 0.5f});
    twoBodies.go->AddComponent<CircleCollider2D>().radius = 0.2f;
    Finish(*twoBodies.go);
    auto& shell = Shell({0, 0}, 10, 1);
    shell.explosion = &Visual("Boom");
    shell.explosionDuration = 0.25f;
    shell.sfx = &ClipNamed("Bang");
    StepN();
    Destroy(shell.gameObject());
    StepN();
    EXPECT_EQ(a.taker->currentHitpoints, 90);
    EXPECT_EQ(far.taker->currentHitpoints, 100);
    EXPECT_EQ(monster.taker->currentHitpoints, 100);
    EXPECT_EQ(twoBodies.taker->currentHitpoints, 80) << "hit once per collider";
    EXPECT_EQ(audio.played, (Journal{"sound Bang"}));
    EXPECT_NE(scene.Find("Boom"), nullptr);
    // One step beyond the visual's time, so that its removal has been carried out.
    StepTo(Now() + 0.25 + kStep);
    EXPECT_EQ(scene.Find("Boom"), nullptr);
}

TEST_F(AoeDamageTest, AnArrowWithAreaDamageOnlyHurtsItsTargetThroughTheArea) {
    Unit target = PlaceUnit("Target", {2, 0});
    // Half a unit from the target, so inside the radius of 1 around the point where the arrow
    // lands.
    Unit beside = PlaceUnit("Beside", {2.5f, 0});
    auto& shell = Shell({0, 0}, 6, 0.5f, true);
    auto arrow = shell.GetComponent<game::BulletArrow>();
    arrow->aoeDamageOnly = true;
    // At this speed the 2 units take about 0.1 s, well within the 0.5 s waited below.
    arrow->speed = 20;
    arrow->ballisticOffset = 0;
    arrow->Fire(&target.go->transform());  // before its first step, which would land it where it stands
    StepTo(Now() + 0.5);
    EXPECT_EQ(scene.Find("Shell"), nullptr);
    // The area deals 6 x 0.5 = 3. With the arrow's own hit added the target would be at 91.
    EXPECT_EQ(target.taker->currentHitpoints, 97) << "only the area's 3, not the arrow's 6 as well";
    EXPECT_EQ(beside.taker->currentHitpoints, 97);
}

TEST_F(AoeDamageTest, AShellDestroyedWhileTheSceneIsLeftDealsNothing) {
    Unit u = PlaceUnit("U", {0.5f, 0});
    auto& shell = Shell({0, 0}, 10, 1);
    StepN();
    // Has to come before the destroy, since the area goes off on destruction. Without the event
    // the unit would drop to 90.
    game::EventManager::TriggerEvent(game::EventNames::SceneQuit);
    Destroy(shell.gameObject());
    StepN();
    EXPECT_EQ(u.taker->currentHitpoints, 100);
}

}  // namespace
