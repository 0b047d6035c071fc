/*
 * Follows a unit's effects through fixed steps of 1/32 s, checking its mover, its behaviour and
 * the control's own list. An add acts within the call, but an entry's end is noticed only in a
 * later fixed step whose time is past it, so checks often come in pairs: at the end itself and one
 * step after. Entries of one effect are told apart by their modifier, and a speed modifier m
 * multiplies the mover's speed by 1 + m, from the fixture's base of 2. Removal also waits for the
 * next step before anything on the unit changes.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "game/combat/AiStateAttack.h"
#include "game/combat/AiTriggerCollider.h"
#include "game/combat/AttackMelee.h"

using namespace engine;
using namespace combat_test;
using game::EffectControl;
using EffectTrigger = game::EffectControl::EffectTrigger;

namespace {

// Adds an effect from inside a fixed step, once, when armed.
class AddInFixedStep : public Component {
   public:
    Ref<EffectControl> target;
    bool armed = false;
    void FixedUpdate() override {
        // Does nothing until a test sets both fields, so the adder can sit in the scene from the
        // start.
        if (!armed || !target) return;
        armed = false;
        target->AddEffect("Speed", 1, 0);
    }
};

using EffectControlTest = EffectTest;

TEST_F(EffectControlTest, SpeedModifiersMultiplyAndAreDividedOutAsTheyExpire) {
    Unit u = PlaceUnit("U");
    StepN();
    u.effects->AddEffect("Speed", 0.5f, 1);   // until 1 s
    u.effects->AddEffect("Speed", -0.5f, 2);  // until 2 s
    // Read after the adds with no step between, so both durations count from this same time.
    const float t0 = Now();
    struct Case {
        double at;
        float speed;
        bool active;
    };
    const Case timeline[] = {
        {0.5, 1.5f, true},                                      // 2 × 1.5 × 0.5
        {1.0, 1.5f, true},                                      // an entry expires only once the step's time is past it
        {1.0 + kStep, 1.0f, true},                              // 1.5 ÷ 1.5
        {2.0, 1.0f, true},         {2.0 + kStep, 2.0f, false},  // 1 ÷ 0.5, and the descriptor goes with its last entry
    };
    for (const auto& c : timeline) {
        // StepTo stops within half a step of the target, so a row at 1.0 reads the state at the
        // end itself and the row at 1.0 + kStep reads the step after it.
        StepTo(t0 + c.at);
        SCOPED_TRACE("at " + std::to_string(c.at));
        EXPECT_FLOAT_EQ(u.agent->speed, c.speed);
        EXPECT_EQ(u.effects->HasActiveEffect("Speed"), c.active);
    }
    EXPECT_TRUE(u.effects->effectList.empty());
}

TEST_F(EffectControlTest, TwoStunsKeepTheUnitStunnedUntilTheLaterOneEnds) {
    Unit u = PlaceUnit("U");
    StepN();
    const float t0 = Now();
    u.effects->AddEffect("Stun", 1, 3);
    // Checked without a step in between: the add itself switches the behaviour and the mover off.
    EXPECT_FALSE(u.ai->enabled());
    EXPECT_FALSE(u.agent->enabled());
    StepTo(t0 + 1);
    u.effects->AddEffect("Stun", 2, 3);  // another modifier: until 4 s
    struct Case {
        double at;
        bool stunned;
    };
    // The row that matters is 3 + kStep: the first stun has just ended, and its end must not
    // switch the unit back on while the second runs until 4 s.
    const Case timeline[] = {{2.5, true}, {3 + kStep, true}, {4.0, true}, {4 + kStep, false}};
    for (const auto& c : timeline) {
        StepTo(t0 + c.at);
        SCOPED_TRACE("at " + std::to_string(c.at));
        EXPECT_EQ(u.ai->enabled(), !c.stunned);
        EXPECT_EQ(u.agent->enabled(), !c.stunned);
        EXPECT_EQ(u.effects->HasActiveEffect("Stun"), c.stunned);
    }
    EXPECT_EQ(u.effects->effectList.size(), 0u);
}

TEST_F(EffectControlTest, ZeroDurationExpiresInTheFirstLaterFixedStep) {
    // Made first, so its step runs before the unit's control.
    auto& adder = scene.CreateObject("Adder").AddComponent<AddInFixedStep>();
    Unit u = PlaceUnit("U");
    adder.target = u.effects;
    StepN();

    // Between frames: the next step's time is already later.
    u.effects->AddEffect("Speed", 1, 0);
    // 2 × (1 + 1) = 4, applied in the call even though the duration is zero.
    EXPECT_FLOAT_EQ(u.agent->speed, 4);
    StepN();
    EXPECT_FLOAT_EQ(u.agent->speed, 2);
    EXPECT_FALSE(u.effects->HasActiveEffect("Speed"));

    // Inside a fixed step: that step's time is the expiry itself, so it lasts one more step.
    adder.armed = true;
    StepN();
    EXPECT_FLOAT_EQ(u.agent->speed, 4);
    EXPECT_TRUE(u.effects->HasActiveEffect("Speed"));
    StepN();
    EXPECT_FLOAT_EQ(u.agent->speed, 2);
    EXPECT_FALSE(u.effects->HasActiveEffect("Speed"));
}

TEST_F(EffectControlTest, RemoveConstantEffectEndsOnlyAConstantEntryOfThatValue) {
    Unit u = PlaceUnit("U");
    StepN();
    const float t0 = Now();
    u.effects->AddEffect("Speed", 0.5f, 1);
    u.effects->AddConstantEffect("Speed", 1);
    // 2 × 1.5 × 2 = 6, with the timed and the constant entry both applied.
    EXPECT_FLOAT_EQ(u.agent->speed, 6);

    EXPECT_FALSE(u.effects->RemoveConstantEffect("Speed", 0.5f)) << "a timed entry is not constant";
    EXPECT_FALSE(u.effects->RemoveConstantEffect("Speed", 2)) << "no entry of that value";
    EXPECT_FALSE(u.effects->RemoveConstantEffect("Stun", 1)) << "no such effect on the unit";
    // One step past the timed end, only that entry's factor is divided out: 6 ÷ 1.5 = 4.
    StepTo(t0 + 1 + kStep);
    EXPECT_FLOAT_EQ(u.agent->speed, 4) << "the timed entry ran its time";
    StepTo(t0 + 30);
    EXPECT_FLOAT_EQ(u.agent->speed, 4) << "a constant entry never expires by time";

    // True means a matching constant entry was found. Its factor stays on the mover until the next
    // fixed step handles the expiry.
    EXPECT_TRUE(u.effects->RemoveConstantEffect("Speed", 1));
    EXPECT_FLOAT_EQ(u.agent->speed, 4) << "it expires in the next fixed step";
    StepN();
    EXPECT_FLOAT_EQ(u.agent->speed, 2);
    EXPECT_FALSE(u.effects->HasActiveEffect("Speed"));
}

TEST_F(EffectControlTest, RemoveEffectsEndsEveryEntryOfTheNamedEffect) {
    Unit u = PlaceUnit("U");
    StepN();
    // With no such effect on the unit there is nothing to end, and the call reports false.
    EXPECT_FALSE(u.effects->RemoveEffects("Stun"));
    u.effects->AddEffect("Stun", 1, 10);
    u.effects->AddConstantEffect("Stun", 2);
    u.effects->AddEffect("Speed", 1, 10);
    EXPECT_TRUE(u.effects->RemoveEffects("Stun"));
    // The timed entries have 10 s to run, so a single step can end the stun only through the
    // removal, which has to reach the constant entry as well.
    StepN();
    EXPECT_FALSE(u.effects->HasActiveEffect("Stun"));
    EXPECT_TRUE(u.ai->enabled());
    EXPECT_TRUE(u.effects->HasActiveEffect("Speed"));
}

TEST_F(EffectControlTest, AValueAlreadyPresentKeepsOneEntryWithTheLaterExpiry) {
    Unit u = PlaceUnit("U");
    StepN();
    const float t0 = Now();
    u.effects->AddEffect("Speed", 0.5f, 1);  // until 1 s
    StepTo(t0 + 0.5);
    u.effects->AddEffect("Speed", 0.5f, 2);  // until 2.5 s
    u.effects->AddEffect("Speed", 0.5f, 1);  // until 1.5 s: sooner, so it changes nothing
    // 2 × 1.5 = 3. A second application of the same value would give 4.5.
    EXPECT_FLOAT_EQ(u.agent->speed, 3) << "applied once";
    ASSERT_EQ(u.effects->effectList.size(), 1u);
    EXPECT_EQ(u.effects->effectList[0].effects.size(), 1u);
    StepTo(t0 + 2.5);
    // The end moved from 1 s to 2.5 s, and at 2.5 s itself the entry still holds.
    EXPECT_FLOAT_EQ(u.agent->speed, 3);
    StepN();
    // 3 ÷ 1.5 = 2. Dividing once per add instead of once per entry would push the speed below its
    // base.
    EXPECT_FLOAT_EQ(u.agent->speed, 2) << "divided out once";

    u.effects->AddConstantEffect("Speed", 1);
    u.effects->AddEffect("Speed", 1, 1);
    // Two seconds is past the 1 s of the timed add, so an entry turned into a timed one would be
    // gone by now.
    StepTo(Now() + 2);
    EXPECT_FLOAT_EQ(u.agent->speed, 4) << "a timed add leaves a constant entry constant";
    EXPECT_TRUE(u.effects->RemoveConstantEffect("Speed", 1));
}

TEST_F(EffectControlTest, UnknownEffectIsLoggedAndIgnored) {
    Unit u = PlaceUnit("U");
    StepN();
    u.effects->AddEffect("Burn", 1, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown effect - Burn"));
    EXPECT_TRUE(u.effects->effectList.empty());
    EXPECT_FALSE(u.effects->HasActiveEffect("Burn"));
}

TEST_F(EffectControlTest, TheVisualIsMadeOnceOnTheUnitAndGoesWithTheEffect) {
    Unit u = PlaceUnit("U");
    GameObject& stars = Visual("Stars");
    StepN();
    u.effects->AddEffect("Stun", 1, 0.5f, &stars);
    u.effects->AddEffect("Stun", 2, 1, &stars);
    EXPECT_EQ(ChildrenNamed(*u.go, "Stars"), 1) << "only the first modifier makes it";
    // An assertion, because the next line reads through this reference.
    ASSERT_TRUE(u.effects->effectList[0].fx);
    EXPECT_EQ(u.effects->effectList[0].fx->transform().parent(), &u.go->transform());
    // At 0.75 s the first stun (0.5 s) is over and the second (1 s) is not.
    StepTo(Now() + 0.75);
    EXPECT_EQ(ChildrenNamed(*u.go, "Stars"), 1) << "stays while another modifier is on";
    StepTo(Now() + 0.5);
    EXPECT_EQ(ChildrenNamed(*u.go, "Stars"), 0);
}

TEST_F(EffectControlTest, MarksShowWhileTheirEffectIsOn) {
    Unit u = MakeUnit("U");
    GameObject& stun = Make("StunMark", {}, &u.go->transform());
    GameObject& speed = Make("SpeedMark", {}, &u.go->transform());
    stun.SetActive(false);
    speed.SetActive(false);
    // Set before Finish, so the control's lifecycle starts with its marks already in place and
    // hidden.
    u.effects->marks = {{"Stun", &stun}, {"Speed", &speed}};
    Finish(*u.go);
    StepN();
    u.effects->AddEffect("Speed", 1, 0.25f);
    EXPECT_TRUE(speed.activeSelf());
    EXPECT_FALSE(stun.activeSelf());
    u.effects->AddEffect("Stun", 1, 0.5f);
    EXPECT_TRUE(stun.activeSelf());
    // Just past the 0.25 s of the speed effect and well before the stun's 0.5 s, so each mark has
    // to follow its own effect.
    StepTo(Now() + 0.25 + kStep);
    EXPECT_FALSE(speed.activeSelf());
    EXPECT_TRUE(stun.activeSelf());
    StepTo(Now() + 0.5);
    EXPECT_FALSE(stun.activeSelf());
}

TEST_F(EffectControlTest, OnlyAUnitWithEffectsRunsItsExpiries) {
    Unit u = PlaceUnit("U");
    StepN();
    // Other components may have routines of their own, so the counts below are compared with this
    // baseline.
    const std::size_t idle = world.RoutineCount();
    u.effects->AddEffect("Speed", 1, 0.25f);
    u.effects->AddEffect("Stun", 1, 0.5f);
    EXPECT_EQ(world.RoutineCount(), idle + 1) << "one sequence for all its effects";
    StepTo(Now() + 0.5 + kStep);
    EXPECT_TRUE(u.effects->effectList.empty());
    EXPECT_EQ(world.RoutineCount(), idle) << "it ends with the last effect";
    // An add after the sequence has ended must start a new one, or this effect would never expire.
    u.effects->AddEffect("Speed", 1, 0.25f);
    EXPECT_EQ(world.RoutineCount(), idle + 1);
    StepTo(Now() + 0.25 + kStep);
    EXPECT_FLOAT_EQ(u.agent->speed, 2);
}

TEST_F(EffectControlTest, AUnitThatWasAwayWithAnEffectResumesItsExpiries) {
    Unit u = PlaceUnit("U");
    StepN();
    u.effects->AddEffect("Speed", 1, 0.25f);
    u.go->SetActive(false);  // a hero resting in a heal home
    StepTo(Now() + 1);
    EXPECT_TRUE(u.effects->HasActiveEffect("Speed")) << "nothing runs on an inactive object";
    u.go->SetActive(true);
    // One step is enough: the end at 0.25 s passed long ago, so the first expiry check after the
    // return finds it.
    StepN();
    EXPECT_FALSE(u.effects->HasActiveEffect("Speed"));
    EXPECT_FLOAT_EQ(u.agent->speed, 2);
}

TEST_F(EffectControlTest, DeathSwitchesTheControlOffAndStopsExpiries) {
    Unit u = MakeUnit("U");
    // A death animation keeps the unit around while the stun would run out.
    auto& arm = u.go->AddComponent<ArmatureComponent>();
    arm.armatureName = "A";
    arm.skeletonData = &SkeletonWith("A", {{"death", 2.0f, 1}});
    u.taker->_armature = &arm;
    Finish(*u.go);
    StepN();
    u.effects->AddEffect("Stun", 1, 0.25f);
    // Far more than the unit's 100 hit points, so this one hit kills it.
    u.taker->TakeDamage(1000);
    EXPECT_FALSE(u.effects->enabled());
    StepTo(Now() + 1);
    EXPECT_TRUE(u.effects->HasActiveEffect("Stun")) << "nothing expires on a dying unit";
    EXPECT_FALSE(u.ai->enabled());
    EXPECT_FALSE(u.agent->enabled());
}

// A stunned unit stops striking: its behaviour is off, and contacts do not reach its state.
TEST_F(EffectControlTest, AStunnedUnitDoesNotStrike) {
    Unit knight = MakeUnit("Knight", {0, 0});
    auto& idle = *knight.go->GetComponent<game::AiStateIdle>();
    auto& attack = knight.go->AddComponent<game::AiStateAttack>();
    attack.passiveAiState = &idle;
    // The sensor's contact takes the unit from idle to attack. The attack state gets idle as its
    // passive state above.
    idle.specificTransactions.push_back({game::AiState::Trigger::TriggerEnter, &attack});
    GameObject& sensor = Make("MeleeAttack", {}, &knight.go->transform());
    sensor.AddComponent<CircleCollider2D>().radius = 1;
    sensor.AddComponent<game::AiTriggerCollider>().tags = {"Defender"};
    sensor.AddComponent<game::AttackMelee>().cooldown = 0.125f;
    Finish(*knight.go);
    // Half a unit away, inside the sensor's radius of 1, with the tag the sensor looks for and
    // enough hit points to outlast the test.
    Unit goblin = PlaceUnit("Goblin", {0.5f, 0}, "Defender", 1000);
    int hits = 0;
    goblin.taker->OnHit.Connect([&hits] { ++hits; });
    StepTo(0.5);
    // An assertion, because a knight that never struck would pass the stunned part for the wrong
    // reason.
    ASSERT_GT(hits, 0) << "the knight fights";

    knight.effects->AddEffect("Stun", 1, 1);
    const int before = hits;
    // With a cooldown of 0.125 s there is room for several strikes in this second, so an unchanged
    // count shows that the stun stopped them.
    StepTo(Now() + 1);
    EXPECT_EQ(hits, before);
    StepTo(Now() + 0.5);
    EXPECT_GT(hits, before) << "back to the fight once the stun is over";
}

}  // namespace
