/*
 * Checks an effect that a bomb puts on nearby units when it is destroyed, together with its
 * visuals and sound. The bomb's fields can be changed up to its destruction, so tests start from
 * the stun bomb of the fixture and override what they need. The outcome is read from the units:
 * agent speed for "Speed", a disabled AI for "Stun". The later tests cover the ways in which a
 * bomb goes without bursting: scene quit, application quit and the end of its world.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/AoeEffect.h"

using namespace engine;
using namespace combat_test;

namespace {

class AoeEffectTest : public EffectTest {
   protected:
    // A bomb at `at` that stuns "Enemy" units within 1 for 2 s.
    game::AoeEffect& Bomb(Vec2 at) {
        GameObject& b = Make("Bomb", at);
        auto& aoe = b.AddComponent<game::AoeEffect>();
        aoe.effectName = "Stun";
        aoe.modifier = 1;
        aoe.duration = 2;
        aoe.radius = 1;
        aoe.tags = {"Enemy"};
        Finish(b);
        return aoe;
    }
};

TEST_F(AoeEffectTest, BurstAffectsEveryAllowedUnitInTheCircleOncePerCollider) {
    auto& audio = scene.CreateObject("Audio").AddComponent<FakeAudio>();
    game::CombatSeams::audioManager = &audio;
    Unit nearHero = PlaceUnit("Near", {0.5f, 0});
    // A unit's body has radius 0.3, so it reaches in to 0.9 although its centre lies outside the
    // radius of 1.
    Unit rimHero = PlaceUnit("Rim", {1.2f, 0});  // its body reaches into the circle
    Unit farHero = PlaceUnit("Far", {3, 0});
    Unit monster = PlaceUnit("Monster", {0, 0.5f}, "Defender");
    Unit twoBodies = MakeUnit("TwoBodies", {-0.5f, 0});
    twoBodies.go->AddComponent<CircleCollider2D>().radius = 0.2f;
    Finish(*twoBodies.go);
    auto& bomb = Bomb({0, 0});
    // Raises the base speed of 2 to 2 x 1.5 = 3. A second entry on the unit with two bodies would
    // push it above 3.
    bomb.modifier = 0.5f;
    bomb.effectName = "Speed";
    bomb.explosionFx = &Visual("Boom");
    bomb.explosionFxDuration = 0.5f;
    bomb.sfx = &ClipNamed("Bang");
    StepN();

    Destroy(bomb.gameObject());
    StepN();
    EXPECT_FLOAT_EQ(nearHero.agent->speed, 3);
    EXPECT_FLOAT_EQ(rimHero.agent->speed, 3);
    EXPECT_FLOAT_EQ(farHero.agent->speed, 2);
    EXPECT_FLOAT_EQ(monster.agent->speed, 2) << "not an allowed tag";
    EXPECT_FLOAT_EQ(twoBodies.agent->speed, 3) << "the same value twice is one entry";
    EXPECT_EQ(audio.played, (Journal{"sound Bang"}));
    GameObject* boom = scene.Find("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->transform().position().x, 0);
    StepTo(Now() + 0.5 + kStep);
    EXPECT_EQ(scene.Find("Boom"), nullptr) << "the burst visual goes after its time";
}

TEST_F(AoeEffectTest, EachAffectedUnitGetsTheEffectVisualAndTheStunRunsItsTime) {
    Unit a = PlaceUnit("A", {0.5f, 0});
    Unit b = PlaceUnit("B", {-0.5f, 0});
    auto& bomb = Bomb({0, 0});
    // Unlike the explosion visual, which appears once at the bomb, this one becomes a child of
    // each affected unit and goes when the effect ends.
    bomb.effectFx = &Visual("Stars");
    StepN();
    const float t0 = Now();
    Destroy(bomb.gameObject());
    StepN();
    for (Unit* u : {&a, &b}) {
        EXPECT_FALSE(u->ai->enabled());
        EXPECT_EQ(ChildrenNamed(*u->go, "Stars"), 1);
    }
    // The stun begins only in the step after t0 and needs a step to expire, hence two steps beyond
    // its 2 s.
    StepTo(t0 + 2 + 2 * kStep);
    for (Unit* u : {&a, &b}) {
        EXPECT_TRUE(u->ai->enabled());
        EXPECT_EQ(ChildrenNamed(*u->go, "Stars"), 0);
    }
}

TEST_F(AoeEffectTest, NothingBurstsWhileTheSceneIsLeftOrTheGameQuits) {
    struct Case {
        const char* how;
        bool viaSceneQuit;
    };
    for (const Case& c : {Case{"SceneQuit", true}, Case{"application quit", false}}) {
        SCOPED_TRACE(c.how);
        Unit u = PlaceUnit("U", {0.5f, 0});
        auto& bomb = Bomb({0, 0});
        bomb.explosionFx = &Visual("Boom");
        StepN();
        if (c.viaSceneQuit)
            game::EventManager::TriggerEvent(game::EventNames::SceneQuit);
        else
            bomb.OnApplicationQuit();
        // Checked before the destroy, because the flag must already be set when the bomb goes.
        EXPECT_TRUE(bomb.isQuitting);
        Destroy(bomb.gameObject());
        StepN();
        EXPECT_TRUE(u.ai->enabled());
        // Looks at the list itself, so an effect that was added without stunning yet would also be
        // caught.
        EXPECT_TRUE(u.effects->effectList.empty());
        EXPECT_EQ(scene.Find("Boom"), nullptr);
        Destroy(*u.go);
        StepN();
    }
}

TEST_F(AoeEffectTest, ABombThatStaysHearsSceneQuitOnlyWhileEnabled) {
    Unit u = PlaceUnit("U", {0.5f, 0});
    auto& bomb = Bomb({0, 0});
    StepN();
    // A disabled bomb no longer listens, so the event leaves its flag unset. Destruction still
    // reaches it, and the stun is applied.
    bomb.SetEnabled(false);
    game::EventManager::TriggerEvent(game::EventNames::SceneQuit);
    EXPECT_FALSE(bomb.isQuitting);
    Destroy(bomb.gameObject());
    StepN();
    EXPECT_TRUE(u.effects->HasActiveEffect("Stun")) << "a disabled bomb still bursts";
}

TEST_F(AoeEffectTest, AWorldTornDownBurstsNothing) {
    auto& audio = scene.CreateObject("Audio").AddComponent<FakeAudio>();
    game::CombatSeams::audioManager = &audio;
    // The bomb lives in a second world while the audio stays in the fixture's own, so the journal
    // can still be read after that world is gone.
    auto other = std::make_unique<World>();
    GameObject& b = other->CreateScene("Other").CreateObject("Bomb");
    b.AddComponent<game::AoeEffect>().sfx = &ClipNamed("Bang");
    other->RunFrames(2);
    // No quit event is raised and no quit method called by the test: tearing down the world alone
    // must keep the bomb silent.
    other.reset();
    EXPECT_TRUE(audio.played.empty());
}

}  // namespace
