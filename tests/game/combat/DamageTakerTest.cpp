/*
 * Checks what a hit, a heal and a death do to a unit, and how its two kinds of health bar follow.
 * Unit builds a small target; tests call TakeDamage directly, a negative amount being a heal, and
 * read hit points, bar width, signals and the events the spy heard. Death has two stages: the
 * kill, with UnitKilled raised at once, and the removal, with UnitDie when the object goes, which
 * may be much later if a death animation plays. HealthBarTest drives the chip bar alone, frame by
 * frame.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/Image.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/HealthBar.h"
#include "game/combat/NavAgent.h"

using namespace engine;
using namespace combat_test;
using game::DamageTaker;

namespace {

// Counts the "OnDamage" messages its object receives.
class DamageEar : public Component {
   public:
    int heard = 0;
    // Binds the handler to the message name, which is how the taker reaches it without knowing
    // this type.
    static void Messages(MessageTable& m) { m.On("OnDamage", &DamageEar::OnDamage); }
    void OnDamage() { ++heard; }
};

// Its units have neither skeleton nor Die clip, so a killed one is gone after the next frame
// unless a test builds its own.
class DamageTakerTest : public CombatTest {
   protected:
    // A unit with `hp` hit points, a simple bar two units wide and a body collider.
    DamageTaker& Unit(const std::string& name, int hp, const char* tag = "Enemy", Vec2 at = {}) {
        GameObject& go = Make(name, at);
        go.SetTag(tag);
        GameObject& bar = Make("Bar", {}, &go.transform());
        // The full width of 2 makes the expected width easy to tell from the plain fraction: 7 of
        // 10 hit points give 1.4.
        bar.transform().SetLocalScale({2, 0.5f, 1});
        auto& taker = go.AddComponent<DamageTaker>();
        taker.hitpoints = hp;
        taker.currentHitpoints = hp;
        taker.healthBar = &bar.transform();
        go.AddComponent<CircleCollider2D>();
        Finish(go);
        return taker;
    }
    float BarWidth(DamageTaker& t) { return t.healthBar->localScale().x; }
};

// Covers damage below, equal to and above the hit points left. Hit points stop at 0, so 25 damage
// on 10 leaves 0 and a bar of width 0. OnHit is raised for the lethal hit too.
TEST_F(DamageTakerTest, HitsAgainstCurrentHitPoints) {
    struct Case {
        int hp, damage;
        int left;
        bool dies;
    };
    const Case cases[] = {
        {10, 3, 7, false}, {10, 9, 1, false}, {10, 10, 0, true},  // equal to the hit points left kills
        {10, 25, 0, true}, {1, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hp " + std::to_string(c.hp) + " damage " + std::to_string(c.damage));
        auto& t = Unit("U", c.hp);
        Step();
        int hits = 0;
        t.OnHit.Connect([&hits] { ++hits; });
        t.TakeDamage(c.damage);
        EXPECT_EQ(t.currentHitpoints, c.left);
        EXPECT_EQ(t.die, c.dies);
        EXPECT_EQ(hits, 1);
        EXPECT_FLOAT_EQ(BarWidth(t), 2.0f * static_cast<float>(c.left) / static_cast<float>(c.hp));
        EXPECT_EQ(t.healthBar->localScale().z, 0.0f);
        // A weak handle, needed because a killed unit goes in the step below and `t` may not be
        // used after it.
        Ref<GameObject> unit = &t.gameObject();
        Step();
        EXPECT_EQ(static_cast<bool>(unit), !c.dies) << "a unit without skeleton or Die clip goes in the frame it dies";
        if (unit) engine::Destroy(*unit);
        Step();
    }
}

// 10 - 6 = 4, a heal of 4 gives 8, and a heal of 50 stops at 10.
TEST_F(DamageTakerTest, HealsAreCappedAndNeverRaiseOnHit) {
    auto& t = Unit("U", 10);
    Step();
    int hits = 0;
    t.OnHit.Connect([&hits] { ++hits; });
    t.TakeDamage(6);
    EXPECT_TRUE(t.NeedHeal());
    t.TakeDamage(-4);
    EXPECT_EQ(t.currentHitpoints, 8);
    t.TakeDamage(-50);
    EXPECT_EQ(t.currentHitpoints, 10);
    EXPECT_FALSE(t.NeedHeal());
    EXPECT_FLOAT_EQ(BarWidth(t), 2.0f);
    // Spoils the width on purpose, so the next call must write it for the check to pass. An amount
    // of 0 counts as a heal and leaves OnHit alone.
    t.healthBar->SetLocalScale({0.3f, 0.5f, 1});
    t.TakeDamage(0);
    EXPECT_EQ(t.currentHitpoints, 10);
    EXPECT_FLOAT_EQ(BarWidth(t), 2.0f) << "a zero heal still refreshes the bar";
    EXPECT_EQ(hits, 1);
}

// 10 - 4 = 6, the 5 is ignored, a heal of 3 gives 9, and even a lethal 100 is ignored while the
// taker is disabled.
TEST_F(DamageTakerTest, DisabledTakerIsHealedButNotHurt) {
    auto& t = Unit("U", 10);
    Step();
    t.TakeDamage(4);
    t.SetEnabled(false);
    t.TakeDamage(5);
    EXPECT_EQ(t.currentHitpoints, 6);
    t.TakeDamage(-3);
    EXPECT_EQ(t.currentHitpoints, 9);
    t.TakeDamage(100);
    EXPECT_FALSE(t.die);
}

TEST_F(DamageTakerTest, DeadUnitIgnoresDamageAndHealsAndIsKilledOnce) {
    auto& t = Unit("Hero", 5);
    Step();
    int died = 0;
    t.OnDie.Connect([&died] { ++died; });
    t.TakeDamage(5);
    // The object still exists until the frame ends, so a second hit and a heal can reach it.
    // Neither may change the hit points or raise the kill again.
    t.TakeDamage(5);  // second lethal hit in the same frame
    t.TakeDamage(-5);
    EXPECT_EQ(t.currentHitpoints, 0);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(spy->Count("UnitKilled"), 1);
    // UnitDie belongs to the removal of the object and so comes with this step, after UnitKilled.
    Step();
    EXPECT_EQ(spy->Count("UnitDie"), 1);
}

TEST_F(DamageTakerTest, KillFromInsideUnitKilledDoesNotKillTwice) {
    // Strikes the victim again from inside the event that reports its death. The unit must count
    // as dead before the event goes out; otherwise the second strike would kill it once more and
    // raise the event again, without end.
    struct Reentrant : Component {
        Ref<DamageTaker> victim;
        void OnEnable() override { game::EventManager::StartListening("UnitKilled", this, &Reentrant::Killed); }
        void Killed(game::EventObject, const std::string*) {
            if (victim) victim->TakeDamage(1);
        }
    };
    auto& t = Unit("Hero", 1);
    scene.CreateObject("R").AddComponent<Reentrant>().victim = &t;
    Step();
    int died = 0;
    t.OnDie.Connect([&died] { ++died; });
    t.TakeDamage(1);
    EXPECT_EQ(spy->Count("UnitKilled"), 1);
    EXPECT_EQ(died, 1);
}

// The number appears at the bar, (3, 2), and the reward at the unit, (3, 1). The lethal hit of 6
// shows the reward in place of a number. OnDie stays silent for the tag "Defender".
TEST_F(DamageTakerTest, DefendersShowNumbersAndRewardButNeverRaiseOnDie) {
    auto& feedback = scene.CreateObject("Feedback").AddComponent<FakeFeedback>();
    game::CombatSeams::showDamage = &feedback;
    GameObject& go = Make("Monster", {3, 1});
    go.SetTag("Defender");
    GameObject& barObject = Make("Chip", {3, 2}, &go.transform());
    auto& chip = barObject.AddComponent<game::HealthBar>();
    auto& t = go.AddComponent<DamageTaker>();
    t.hitpoints = 10;
    t.currentHitpoints = 10;
    t.coinsReward = 40;
    t.itemReward = "Sword";
    // Set before Finish, because the taker hands its hit points to the chip bar on creation.
    t._healthBar = &chip;
    Finish(go);
    EXPECT_EQ(chip.maxHealth, 10.0f) << "the chip bar takes the hit points when created";
    Step();
    int died = 0;
    t.OnDie.Connect([&died] { ++died; });
    t.TakeDamage(4);
    EXPECT_EQ(chip.health, 6.0f);
    t.TakeDamage(6);
    EXPECT_EQ(feedback.calls, (Journal{"Show(3.0,2.0) 4", "ShowReward(3.0,1.0) 40 Sword"}));
    EXPECT_EQ(died, 0);
}

// The counterpart for the tag "Enemy": no number, no reward, but OnDie.
TEST_F(DamageTakerTest, HeroesRaiseOnDieAndShowNoReward) {
    auto& feedback = scene.CreateObject("Feedback").AddComponent<FakeFeedback>();
    game::CombatSeams::showDamage = &feedback;
    auto& t = Unit("Hero", 3, "Enemy");
    Step();
    int died = 0;
    t.OnDie.Connect([&died] { ++died; });
    t.TakeDamage(1);
    t.TakeDamage(2);
    EXPECT_TRUE(feedback.calls.empty());
    EXPECT_EQ(died, 1);
}

TEST_F(DamageTakerTest, MissingFeedbackServiceIsSkipped) {
    auto& t = Unit("Monster", 3, "Defender");
    Step();
    t.TakeDamage(1);
    t.TakeDamage(2);
    EXPECT_TRUE(t.die);
}

TEST_F(DamageTakerTest, SurvivingHitsSendOnDamageWhenTrigger) {
    auto& t = Unit("U", 10);
    t.isTrigger = true;
    auto& ear = t.gameObject().AddComponent<DamageEar>();
    Step();
    // Three calls and one message: the first is a surviving hit, the second a heal, the third
    // kills.
    t.TakeDamage(2);
    t.TakeDamage(-1);
    t.TakeDamage(20);
    EXPECT_EQ(ear.heard, 1);
}

TEST_F(DamageTakerTest, DeathPlaysSkeletonThenDieClipAndSwitchesTheUnitOff) {
    auto& audio = scene.CreateObject("Audio").AddComponent<FakeAudio>();
    game::CombatSeams::audioManager = &audio;
    auto& data = SkeletonWith("Goblin", {{"death", 0.5f, 1}});
    // Two clips are named Die. Were the second used, the unit would stay for 9 s and the last
    // checks would fail.
    auto& controller = ControllerWith({{"Idle", 1, true}, {"Die", 0.3f, false}, {"Die", 9, false}});

    GameObject& go = Make("Goblin");
    GameObject& sensor = Make("MeleeAttack", {}, &go.transform());
    auto& sensorCollider = sensor.AddComponent<CircleCollider2D>();
    auto& body = go.AddComponent<CircleCollider2D>();
    auto& ai = go.AddComponent<game::AiBehavior>();
    auto& agent = go.AddComponent<game::NavAgent>();
    auto& animator = go.AddComponent<Animator>();
    animator.controller = &controller;
    auto& armature = go.AddComponent<ArmatureComponent>();
    armature.armatureName = "Goblin";
    armature.skeletonData = &data;
    auto& t = go.AddComponent<DamageTaker>();
    t.currentHitpoints = 1;
    t._armature = &armature;
    t.dieSfx = &ClipNamed("Scream");
    Finish(go);
    Ref<GameObject> unit = &go;
    Frames(2);

    t.TakeDamage(1);
    // These changes come within the TakeDamage call, without a frame in between, and reach the
    // collider of the sensor child as well as the body.
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(sensorCollider.enabled());
    EXPECT_FALSE(ai.enabled());
    EXPECT_FALSE(agent.enabled());
    EXPECT_EQ(armature.animation().lastAnimationName(), "death");
    EXPECT_EQ(audio.played, (Journal{"die Scream"}));
    EXPECT_EQ(animator.TriggerCount("die"), 0) << "the Die clip waits for the skeleton's death";

    // Measured from the kill: at 0.48 s the skeleton's death of 0.5 s still plays, at 0.52 s it is
    // over and the Die clip has been triggered. That clip lasts 0.3 s, so the unit is still there
    // at 0.78 s and gone at 0.84 s.
    Seconds(0.48);
    EXPECT_FALSE(log.Contains("die"));
    Seconds(0.04);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "die"));
    EXPECT_EQ(animator.TriggerCount("die"), 1);
    Seconds(0.26);
    EXPECT_TRUE(unit);
    EXPECT_EQ(spy->Count("UnitDie"), 0);
    Seconds(0.06);
    EXPECT_FALSE(unit) << "gone after the first Die clip's 0.3 s";
    EXPECT_EQ(spy->Count("UnitKilled"), 1);
    EXPECT_EQ(spy->Count("UnitDie"), 1);
}

// The armature sits on a child and is not given to the taker, which must get it from the hero
// component on its object.
TEST_F(DamageTakerTest, HeroDiesWithItsViewsSkeletonAndDisposesItsController) {
    auto& data = SkeletonWith("Hero_1H_1B_1S", {{"death", 0.2f, 1}});
    GameObject& go = Make("Hero");
    GameObject& look = Make("Look", {}, &go.transform());
    auto& armature = look.AddComponent<ArmatureComponent>();
    armature.armatureName = "Hero_1H_1B_1S";
    armature.skeletonData = &data;
    // Lives in the test, since the hero is gone by the time the count is read.
    int disposed = 0;
    auto& hero = go.AddComponent<FakeHero>();
    hero.skeleton = &armature;
    hero.disposed = &disposed;
    auto& t = go.AddComponent<DamageTaker>();
    t.currentHitpoints = 1;
    Finish(go);
    Step();
    t.TakeDamage(3);
    EXPECT_EQ(t._armature, Ref<ArmatureComponent>(&armature));
    EXPECT_EQ(armature.animation().lastAnimationName(), "death");
    EXPECT_EQ(disposed, 0);
    // Just past the 0.2 s of the death animation, after which the controller is disposed and the
    // unit removed.
    Seconds(0.24);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(spy->Count("UnitDie"), 1);
}

// Destroying a unit directly skips the kill, so UnitDie is the only line. It reads @2 because the
// object goes in the second step.
TEST_F(DamageTakerTest, UnitDieIsRaisedWhenAUnitGoesWithoutBeingKilled) {
    auto& t = Unit("Monster", 5, "Defender");
    Step();
    engine::Destroy(t.gameObject());
    Step();
    EXPECT_EQ(spy->heard, (Journal{"UnitDie Monster@2"}));
}

class HealthBarTest : public CombatTest {
   protected:
    // A bar of 100 whose slower half needs chipSpeed, here 1 s, to catch up. The images and the
    // maximum are set before Finish, so the bar starts full.
    game::HealthBar& Bar() {
        GameObject& go = Make("Bar");
        front = &Make("Front", {}, &go.transform()).AddComponent<Image>();
        back = &Make("Back", {}, &go.transform()).AddComponent<Image>();
        auto& bar = go.AddComponent<game::HealthBar>();
        bar.maxHealth = 100;
        bar.chipSpeed = 1;
        bar.frontBar = front;
        bar.backBar = back;
        Finish(go);
        return bar;
    }
    Image* front = nullptr;
    Image* back = nullptr;
};

TEST_F(HealthBarTest, LossDropsTheFrontAtOnceAndTheBackCatchesUpSlowlyAtFirst) {
    auto& bar = Bar();
    Frames(1, 0.1);
    EXPECT_EQ(bar.health, 100.0f);
    bar.TakeDamage(50);
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(front->fillAmount, 0.5f);
    // The back has to go from 1 to 0.5; after 0.1 s it has covered 0.01 of that and stands at
    // 0.995.
    EXPECT_NEAR(back->fillAmount, 1 - 0.5f * 0.01f, 1e-5) << "quadratic ease-in: (0.1/1)^2 of the way";
    float previous = back->fillAmount;
    // Eight more frames bring the time to 0.9 s, where the back is at 1 - 0.5 × 0.81 = 0.595,
    // still above the front. The two frames after the loop pass the full second.
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.1);
        EXPECT_LT(back->fillAmount, previous);
        EXPECT_GT(back->fillAmount, 0.5f);
        previous = back->fillAmount;
    }
    Frames(2, 0.1);
    EXPECT_FLOAT_EQ(back->fillAmount, 0.5f) << "caught up after chipSpeed seconds";
    EXPECT_FLOAT_EQ(front->fillAmount, 0.5f);
}

TEST_F(HealthBarTest, GainRaisesTheBackAtOnceAndTheFrontCatchesUp) {
    auto& bar = Bar();
    Frames(1, 0.1);
    bar.TakeDamage(60);
    // 1.2 s let the loss finish, so the heal starts with both halves at 0.4.
    Frames(12, 0.1);
    bar.TakeDamage(-40);
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(back->fillAmount, 0.8f);
    // After one frame the front has risen by 0.01 of the gap, from 0.4 to about 0.404.
    EXPECT_LT(front->fillAmount, 0.45f);
    Frames(12, 0.1);
    EXPECT_FLOAT_EQ(front->fillAmount, 0.8f);
    bar.TakeDamage(500);
    Frames(1, 0.1);
    EXPECT_EQ(bar.health, 0.0f) << "clamped to the bar";
}

}  // namespace
