/*
 * Drives an AiBehavior through small probe states and checks which of them run, in what order and
 * on which trigger. Each probe writes its enter and exit calls to a journal owned by the fixture,
 * so a test compares plain text instead of mocking calls. Build leaves the unit unfinished so that
 * a test can still add transitions, flags or child objects; Start then finishes it, runs one step
 * and empties the journal. The last fixture tests the alone countdown by the exact fixed step in
 * which its messages arrive.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiTriggerAlone.h"
#include "game/combat/AiTriggerCollider.h"

using namespace engine;
using namespace combat_test;
using game::AiBehavior;
using game::AiState;
using Trigger = game::AiState::Trigger;

namespace {

// Points at the running fixture's journal and is null outside it. Probe states are created by
// AddComponent and get no constructor arguments, so they reach the journal through this global.
Journal* journal = nullptr;

// A state that writes its enter and exit calls: "enter B (A->B)".
class ProbeState : public AiState {
   public:
    std::string id;
    void OnStateEnter(Ref<AiState> from, Ref<AiState> to) override { Note("enter", from, to); }
    void OnStateExit(Ref<AiState> from, Ref<AiState> to) override { Note("exit", from, to); }

   private:
    void Note(const char* what, Ref<AiState> from, Ref<AiState> to) {
        if (journal) journal->push_back(std::string(what) + " " + id + " (" + Id(from) + "->" + Id(to) + ")");
    }
    // Gives "?" for a state of another class, so a transition from an AiStateIdle can still be
    // written down.
    static std::string Id(Ref<AiState> s) {
        auto* p = dynamic_cast<ProbeState*>(s.Get());
        return p ? p->id : "?";
    }
};

// Receiver for the messages of AiTriggerAlone. The message table binds by text, so the names in it
// must equal the ones that are sent; the compiler cannot notice a mismatch.
class AloneEar : public Component {
   public:
    Journal heard;
    static void Messages(MessageTable& m) {
        m.On("OnTriggerAloneStart", &AloneEar::Start);
        m.On("OnTriggerAloneEnd", &AloneEar::End);
    }
    void Start() { heard.push_back("start@" + Step()); }
    void End() { heard.push_back("end@" + Step()); }
    // Number of the fixed step running now, counting from 1.
    static std::string Step() { return std::to_string(World::Current().time().fixedStepCount + 1); }
};

class AiBehaviorTest : public CombatTest {
   protected:
    // The name registered here is also the one expected in log texts such as "Stranger
    // (ProbeState)".
    AiBehaviorTest() {
        ComponentRegistry::Instance().Register<ProbeState>("ProbeState");
        journal = &calls;
    }
    // The journal member dies before the base fixture does, so the pointer is cleared first. A
    // probe called during the base's teardown then writes nothing instead of touching a dead
    // vector.
    ~AiBehaviorTest() override { journal = nullptr; }

    // A unit with probe states "A", "B", "C"; A is the default.
    void Build(bool withDefault = true, int states = 3) {
        unit = &Make("Unit");
        for (int i = 0; i < states; ++i) {
            auto& s = unit->AddComponent<ProbeState>();
            // Index 0 gives "A", 1 gives "B" and 2 gives "C", so probes[i] and the letter in the
            // journal stay in step.
            s.id = std::string(1, static_cast<char>('A' + i));
            probes.push_back(&s);
        }
        ai = &unit->AddComponent<AiBehavior>();
        // With no states probes is empty, and reading probes[0] would be out of range.
        if (withDefault && states > 0) ai->defaultState = probes[0];
        // The two colliders mainly serve as arguments for direct OnTrigger calls. The other object
        // stands 10 units off to keep real contacts out of the way.
        mine = &unit->AddComponent<CircleCollider2D>();
        GameObject& o = Make("Other", {10, 0});
        theirs = &o.AddComponent<CircleCollider2D>();
        Finish(o);
    }
    // The first step enters the default state and writes to the journal; clearing it leaves only
    // what the test itself causes.
    void Start() {
        Finish(*unit);
        Step();
        calls.clear();
    }
    // Joins the ids of the enabled probes in creation order. "B" therefore also proves that A and
    // C are off, and an empty result means that none is on.
    std::string Enabled() const {
        std::string out;
        for (auto* p : probes)
            if (p->enabled()) out += p->id;
        return out;
    }
    // Appends, so the order of these calls is the order in which transitions are matched.
    void Transition(ProbeState& on, Trigger t, ProbeState& to) { on.specificTransactions.push_back({t, &to}); }

    Journal calls;
    GameObject* unit = nullptr;
    AiBehavior* ai = nullptr;
    std::vector<ProbeState*> probes;
    CircleCollider2D* mine = nullptr;
    CircleCollider2D* theirs = nullptr;
};

TEST_F(AiBehaviorTest, StartEntersTheDefaultStateThroughItsOwnExitAndEnter) {
    Build();
    Finish(*unit);
    Step();
    // On start there is no earlier state, so A stands on both sides and its exit runs before its
    // first enter.
    EXPECT_EQ(calls, (Journal{"exit A (A->A)", "enter A (A->A)"}));
    EXPECT_EQ(Enabled(), "A");
    EXPECT_EQ(ai->aiStates.size(), 3u);
}

TEST_F(AiBehaviorTest, StartWithoutStatesOrDefaultLogsAndLeavesNoCurrentState) {
    struct Case {
        bool withDefault;
        int states;
        const char* line;
    };
    const Case cases[] = {{true, 0, "No AI states found"}, {false, 2, "AI have no default state"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Build appends to probes. Without this the second case would take its default and its ids
        // from states already destroyed.
        probes.clear();
        Build(c.withDefault, c.states);
        Start();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
        EXPECT_FALSE(ai->currentState);
        // A contact with no current state must be logged and survived, not dereferenced.
        ai->OnTrigger(Trigger::TriggerEnter, *mine, *theirs);
        EXPECT_TRUE(log.Contains("Current sate is null"));
        engine::Destroy(*unit);
        Step();
        // Both cases expect the same null state message, so a line left from the first would
        // satisfy the second.
        log.Clear();
    }
}

TEST_F(AiBehaviorTest, ChangeStateRunsExitThenEnterAndEnablesOnlyTheNewState) {
    Build();
    Start();
    ai->ChangeState(probes[1]);
    EXPECT_EQ(calls, (Journal{"exit A (A->B)", "enter B (A->B)"}));
    EXPECT_EQ(Enabled(), "B");
    EXPECT_EQ(ai->previousState, Ref<AiState>(probes[0]));
    calls.clear();
    ai->ChangeState(probes[1]);
    EXPECT_EQ(calls, (Journal{"exit B (B->B)", "enter B (B->B)"})) << "changing to the current state runs both again";
    calls.clear();
    // Null is ignored before anything runs: not even the exit of B is called.
    ai->ChangeState(nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AiBehaviorTest, ChangeStateToAForeignStateFallsBackToTheDefault) {
    Build();
    GameObject& stranger = Make("Stranger");
    auto& foreign = stranger.AddComponent<ProbeState>();
    foreign.id = "X";
    Finish(stranger);
    Start();
    // Moves away from the default first; from A, a fallback to A could not be told from a change
    // that never happened.
    ai->ChangeState(probes[2]);
    calls.clear();
    ai->ChangeState(&foreign);
    EXPECT_TRUE(log.Contains("No such state Stranger (ProbeState)"));
    EXPECT_TRUE(log.Contains("Go to default state Unit (ProbeState)"));
    // The foreign state gets neither call, and the journal names A as the target, so the fallback
    // replaces the target before exit runs.
    EXPECT_EQ(calls, (Journal{"exit C (C->A)", "enter A (C->A)"}));
    EXPECT_EQ(Enabled(), "A");
}

TEST_F(AiBehaviorTest, FirstMatchingTransitionWinsAndUnraisedTriggersNeverFire) {
    Build();
    // A's list is Damage to C, TriggerStay to B, TriggerStay to C. Enter matches none of them;
    // Stay passes over the first entry and takes the second, so the third is never reached.
    Transition(*probes[0], Trigger::Damage, *probes[2]);
    Transition(*probes[0], Trigger::TriggerStay, *probes[1]);
    Transition(*probes[0], Trigger::TriggerStay, *probes[2]);
    Start();
    ai->OnTrigger(Trigger::TriggerEnter, *mine, *theirs);
    EXPECT_EQ(Enabled(), "A") << "no transition for enter";
    ai->OnTrigger(Trigger::TriggerStay, *mine, *theirs);
    EXPECT_EQ(Enabled(), "B");
}

TEST_F(AiBehaviorTest, BlockChangeKeepsContactsFromEveryStateButNotTheStatesOwnChanges) {
    Build();
    Transition(*probes[0], Trigger::TriggerEnter, *probes[1]);
    ai->blockChange = true;
    Start();
    ai->OnTrigger(Trigger::TriggerEnter, *mine, *theirs);
    EXPECT_EQ(Enabled(), "A");
    // The block applies to contacts arriving through OnTrigger; a direct ChangeState still goes
    // through.
    ai->ChangeState(probes[2]);
    EXPECT_EQ(Enabled(), "C");
}

TEST_F(AiBehaviorTest, DisablingTheBehaviourSwitchesEveryStateOffAndEnablingBringsTheCurrentBack) {
    Build();
    Start();
    // Leaves the default, so that getting B back shows the current state was remembered and not
    // reset to A.
    ai->ChangeState(probes[1]);
    ai->SetEnabled(false);
    EXPECT_EQ(Enabled(), "");
    ai->SetEnabled(true);
    EXPECT_EQ(Enabled(), "B");
}

TEST_F(AiBehaviorTest, SensorPassesOnlyContactsWithAllowedTags) {
    Build();
    Transition(*probes[0], Trigger::TriggerEnter, *probes[1]);
    Transition(*probes[1], Trigger::TriggerExit, *probes[2]);
    GameObject& sensor = Make("Sensor", {}, &unit->transform());
    auto& sensorCollider = sensor.AddComponent<CircleCollider2D>();
    sensorCollider.radius = 1;
    sensor.AddComponent<game::AiTriggerCollider>().tags = {"Defender"};
    // The unit's own body lies inside its sensor, so its tag must differ from the allowed
    // "Defender".
    unit->SetTag("Enemy");
    Finish(*unit);
    EXPECT_FALSE(sensorCollider.enabled()) << "off until the unit has started";
    Step();
    EXPECT_TRUE(sensorCollider.enabled());

    GameObject& friendly = Make("Friend", {0.5f, 0});
    friendly.SetTag("Enemy");
    friendly.AddComponent<CircleCollider2D>();
    Finish(friendly);
    Step(3);
    EXPECT_EQ(Enabled(), "A") << "neither a friend nor the unit's own body counts";

    // About 0.71 from the centre, inside the sensor's radius of 1. Moving to (5, 5) later ends the
    // contact and raises the exit that leads from B to C.
    GameObject& foe = Make("Foe", {0.5f, 0.5f});
    foe.SetTag("Defender");
    foe.AddComponent<CircleCollider2D>();
    Finish(foe);
    Step();
    EXPECT_EQ(Enabled(), "B");
    foe.transform().SetPosition({5, 5, 0});
    Step();
    EXPECT_EQ(Enabled(), "C");
}

TEST_F(AiBehaviorTest, IdleRaisesAloneEveryThreeSecondsPastBlockChange) {
    unit = &Make("Unit");
    auto& idle = unit->AddComponent<game::AiStateIdle>();
    auto& next = unit->AddComponent<ProbeState>();
    next.id = "Next";
    probes.push_back(&next);
    ai = &unit->AddComponent<AiBehavior>();
    ai->defaultState = &idle;
    ai->blockChange = true;
    idle.specificTransactions.push_back({Trigger::Alone, &next});
    Finish(*unit);
    // Checks at 2.9 s and again at 3.1 s, which leaves a margin on both sides of the three seconds
    // for the length of a step.
    Seconds(2.9);
    EXPECT_TRUE(idle.enabled());
    Seconds(0.2);
    EXPECT_TRUE(next.enabled());
    EXPECT_FALSE(idle.enabled());
}

class AiTriggerAloneTest : public CombatTest {
   protected:
    // The fixed step is a global setting, so the destructor has to put 0.02 back for the tests
    // that follow.
    AiTriggerAloneTest() { Time::SetFixedDeltaTime(kStep); }
    ~AiTriggerAloneTest() override { Time::SetFixedDeltaTime(0.02f); }
    static constexpr float kStep = 1.0f / 32;  // exact in binary, so the countdown has no rounding

    void Build() {
        GameObject& u = Make("Unit");
        u.SetTag("Enemy");
        u.AddComponent<AiBehavior>();
        u.AddComponent<CircleCollider2D>();  // the unit's own body, always touching
        GameObject& sensor = Make("Alone", {}, &u.transform());
        sensor.AddComponent<CircleCollider2D>().radius = 2;
        alone = &sensor.AddComponent<game::AiTriggerAlone>();
        alone->aloneDuration = 0.25f;  // 8 steps
        // This is also the unit's own tag. The countdown still runs out, which shows that the
        // unit's own body is not counted as company.
        alone->tags = {"Enemy"};
        ear = &u.AddComponent<AloneEar>();
        alone->receivers = {Ref<Component>(ear)};
        Finish(u);
    }
    GameObject& Visitor(const char* tag, Vec2 at) {
        GameObject& v = Make(std::string("Visitor ") + tag, at);
        v.SetTag(tag);
        v.AddComponent<CircleCollider2D>();
        Finish(v);
        return v;
    }
    // Each frame is as long as one fixed step, so n frames advance the step number by n.
    void StepFor(int n) { Frames(n, kStep); }

    game::AiTriggerAlone* alone = nullptr;
    AloneEar* ear = nullptr;
};

// Steps 1 to 8 bring 0.25 down to zero and step 9 sends the start. The mate arrives after step 14,
// so the end comes in step 15. Step 18 is the last with contact, steps 19 to 26 count down again
// and step 27 sends the second start.
TEST_F(AiTriggerAloneTest, StartsAfterTheCountdownAndEndsOnceWhenSomebodyComes) {
    Build();
    GameObject& stranger = Visitor("Defender", {1, 0});  // not an allowed tag: does not count
    StepFor(8);
    EXPECT_TRUE(ear->heard.empty()) << "counter has just reached zero";
    StepFor(1);
    EXPECT_EQ(ear->heard, (Journal{"start@9"}));
    StepFor(5);
    EXPECT_EQ(ear->heard.size(), 1u);

    GameObject& mate = Visitor("Enemy", {1, 0});
    StepFor(3);
    EXPECT_EQ(ear->heard, (Journal{"start@9", "end@15"})) << "the end is sent once while the contact stays";
    EXPECT_FALSE(alone->triggered);

    engine::Destroy(mate);
    engine::Destroy(stranger);
    StepFor(1);  // the visitors go at the end of step 18's frame: their last contact
    StepFor(8);
    EXPECT_EQ(ear->heard.size(), 2u);
    StepFor(1);
    EXPECT_EQ(ear->heard.back(), "start@27");
}

}  // namespace
