/*
 * Runs coroutine sequences owned by components inside a world, and checks when each kind of wait
 * resumes and what ends a sequence. The components append lines to a list as they go; the tests
 * advance the world by set times and compare the list. Where the end itself matters, a guard local
 * to the coroutine writes "unwound" from its destructor, which shows that the sequence was
 * destroyed and not just left waiting. The world's count of routines is compared as well, so that
 * an ended sequence leaves no entry behind.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace engine;

namespace {

class RoutineTest : public testing_support::WorldTest {};

// Inside these coroutines Seconds is a wait; in the test bodies Seconds and Frames are the calls
// that advance the world.
struct Sequencer : Component {
    std::vector<std::string> steps;
    Routine GameWait(double s) {
        steps.push_back("begin");
        co_await Seconds(s);
        // std::to_string writes six decimals, so the first four characters of "0.500000" give
        // "0.50" and small rounding errors in the clock's sum are cut off.
        steps.push_back("after " + std::to_string(Time::time()).substr(0, 4));
    }
    Routine RealWait(double s) {
        co_await RealSeconds(s);
        steps.push_back("real");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            steps.push_back("frame " + std::to_string(Time::frameCount()));
        }
    }
    Routine Fixed() {
        co_await NextFixedStep();
        steps.push_back("fixed");
    }
    // Writes to a journal outside the component: the component may be gone when it unwinds.
    Routine Forever(std::vector<std::string>& journal) {
        // Lives in the coroutine's own frame, so its destructor runs when that frame is destroyed,
        // even though the endless loop below never returns.
        struct Guard {
            std::vector<std::string>* s;
            ~Guard() { s->push_back("unwound"); }
        } guard{&journal};
        for (;;) co_await NextFrame();
    }
};

TEST_F(RoutineTest, StartRunsUpToTheFirstWait) {
    auto& s = scene.CreateObject("A").AddComponent<Sequencer>();
    s.StartRoutine(s.GameWait(0.5));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, GameSecondsWaitFollowsGameTimeAndFreezesAtScaleZero) {
    auto& s = scene.CreateObject("A").AddComponent<Sequencer>();
    s.StartRoutine(s.GameWait(0.5));
    Seconds(0.3);
    Time::SetTimeScale(0);
    // Adds nothing to game time, which stays at 0.3. The next 0.18 brings it to 0.48, still short
    // of 0.5, and the last 0.04 carries it past the target.
    Seconds(2);
    EXPECT_EQ(s.steps.size(), 1u);
    Time::SetTimeScale(1);
    Seconds(0.18);
    EXPECT_EQ(s.steps.size(), 1u);
    Seconds(0.04);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[1], "after 0.50");
}

TEST_F(RoutineTest, RealSecondsRunOnWhilePaused) {
    auto& s = scene.CreateObject("A").AddComponent<Sequencer>();
    Time::SetTimeScale(0);
    s.StartRoutine(s.RealWait(0.5));
    // 0.48 of real time is just short of the wait and the next 0.04 passes it, with game time
    // frozen throughout.
    Seconds(0.48);
    EXPECT_TRUE(s.steps.empty());
    Seconds(0.04);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    auto& s = scene.CreateObject("A").AddComponent<Sequencer>();
    // Moves the counter to frame 1 before the start, so the first resume is in frame 2: a wait for
    // the next frame must not end in the frame that began it. Of the four frames that follow, the
    // last adds nothing because the loop has made its three rounds.
    Frames(1);
    s.StartRoutine(s.Frames(3));
    Frames(4);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame 2", "frame 3", "frame 4"}));
}

TEST_F(RoutineTest, NextFixedStepResumesAfterAFixedStepOnly) {
    auto& s = scene.CreateObject("A").AddComponent<Sequencer>();
    s.StartRoutine(s.Fixed());
    Frames(3, 0.005);  // 0.015 s: no fixed step yet
    EXPECT_TRUE(s.steps.empty());
    // Brings the total to 0.020 s, enough for the first fixed step.
    Frames(1, 0.005);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"fixed"}));
}

TEST_F(RoutineTest, SequencesStopWithTheirOwner) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and get the object and
        // its component as arguments.
        void (*end)(GameObject&, Sequencer&);
    };
    const Case cases[] = {
        {"object destroyed", [](GameObject& go, Sequencer&) { Destroy(go); }},
        {"component destroyed", [](GameObject&, Sequencer& s) { Destroy(s); }},
        {"object deactivated", [](GameObject& go, Sequencer&) { go.SetActive(false); }},
        {"stopped all", [](GameObject&, Sequencer& s) { s.StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = scene.CreateObject(c.name);
        auto& s = go.AddComponent<Sequencer>();
        std::vector<std::string> journal;
        s.StartRoutine(s.Forever(journal));
        Frames(2);
        // Read while the sequence is still waiting, so the check below asks that exactly one entry
        // goes.
        std::size_t before = world.RoutineCount();
        c.end(go, s);
        // Gives the world a frame to carry out what the case asked for. The journal must then hold
        // one line: none would mean the sequence was still waiting, two that it was unwound twice.
        Frames(1);
        EXPECT_EQ(world.RoutineCount(), before - 1);
        EXPECT_EQ(journal, (std::vector<std::string>{"unwound"}));
    }
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsSequences) {
    auto& s = scene.CreateObject("A").AddComponent<Sequencer>();
    s.StartRoutine(s.GameWait(0.1));
    // Unlike deactivating the object, this leaves the wait running, so both "begin" and the line
    // after the wait are expected.
    s.SetEnabled(false);
    Seconds(0.2);
    EXPECT_EQ(s.steps.size(), 2u);
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatSequence) {
    auto& s = scene.CreateObject("A").AddComponent<Sequencer>();
    RoutineHandle a = s.StartRoutine(s.GameWait(0.1));
    s.StartRoutine(s.RealWait(0.1));
    s.StopRoutine(a);
    // The handle tests false straight after the stop, with no frame run in between. The other
    // sequence has the same owner and still finishes, which is why "real" appears but no "after"
    // line does.
    EXPECT_FALSE(a);
    Seconds(0.2);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(RoutineTest, ASequenceMayDestroyItsOwnObject) {
    struct SelfDestroy : Component {
        Routine Run() {
            co_await NextFrame();
            // The coroutine is running on the object it destroys, so it must get as far as its
            // next wait and be ended there. The line after that wait fails the test if it is ever
            // reached.
            Destroy(gameObject());
            co_await NextFrame();
            ADD_FAILURE() << "resumed after its object was destroyed";
        }
    };
    auto& s = scene.CreateObject("A").AddComponent<SelfDestroy>();
    // The plain reference s must not be used once the frames have run; the Ref can still be asked
    // and tests false when the component is gone.
    Ref<SelfDestroy> ref = &s;
    s.StartRoutine(s.Run());
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// A sequence that ends its own world from inside: its scene unloaded, a quit, another scene
// loaded at once. All three are carried out at the end of the frame, so the owner is still
// there for the rest of the segment, and the sequence is then unwound with its scene.
struct TeardownCase {
    // Also used as the suffix of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and each must be unique.
    const char* name;
    void (*act)(World&, Scene&);
    const char* sceneAfter;  // the one loaded instead, if any
    bool quitting;
};
const TeardownCase kTeardownCases[] = {
    {"UnloadsItsOwnScene", [](World& w, Scene& own) { w.UnloadScene(own); }, nullptr, false},
    {"Quits", [](World& w, Scene&) { w.Quit(); }, nullptr, true},
    {"LoadsASceneAtOnce", [](World& w, Scene&) { w.LoadSceneNow("Next"); }, "Next", false},
};

class RoutineTeardownTest : public testing::TestWithParam<TeardownCase> {};

TEST_P(RoutineTeardownTest, ASequenceMayEndTheSceneItRunsIn) {
    const TeardownCase& c = GetParam();
    struct Ender : Component {
        Routine Run(World& world, Scene& own, const TeardownCase& c, std::vector<std::string>& journal) {
            struct Guard {
                std::vector<std::string>* s;
                ~Guard() { s->push_back("unwound"); }
            } guard{&journal};
            // Can be asked after the act whether the component is still there, which the bare this
            // pointer could not tell.
            Ref<Component> self = this;
            co_await NextFrame();
            c.act(world, own);
            // Written right after the act in the same segment, so "owner gone" would mean that the
            // world tore the scene down under the running coroutine.
            journal.push_back(self && world.FindScene("Own") ? "owner and scene still there" : "owner gone");
            co_await NextFrame();
            journal.push_back("resumed after its scene went");
        }
    };
    LogCapture log;
    World world;
    world.SetSceneSource([](std::string_view name) -> std::unique_ptr<SceneBuilder> {
        // Adds nothing to the scene, so "Next" comes up empty. Any other name gets a null builder.
        struct Empty : SceneBuilder {
            float Step(Scene&) override { return 1; }
        };
        return name == "Next" ? std::make_unique<Empty>() : nullptr;
    });
    Scene& own = world.CreateScene("Own");
    auto& ender = own.CreateObject("Ender").AddComponent<Ender>();
    Ref<Ender> ref = &ender;
    std::vector<std::string> journal;
    ender.StartRoutine(ender.Run(world, own, c, journal));
    // One frame covers it all: the first wait ends, the act is requested, the sequence stops at
    // its second wait, and the end of the frame takes the scene and unwinds it.
    world.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"owner and scene still there", "unwound"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.FindScene("Own"), nullptr);
    EXPECT_EQ(world.RoutineCount(), 0u);
    EXPECT_EQ(world.quitting(), c.quitting);
    if (c.sceneAfter) {
        EXPECT_NE(world.FindScene(c.sceneAfter), nullptr);
    }
    // Further frames would show a late resume as a third journal line.
    world.RunFrames(2);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineTeardownTest, testing::ValuesIn(kTeardownCases),
                         [](const testing::TestParamInfo<TeardownCase>& info) { return info.param.name; });

// Also on the object of a template, whose scene runs in no world.
TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    // Has a null world, so a sequence started on its objects has no scheduler to run it.
    Scene templates(nullptr, "template:units/Sleeper");
    struct Case {
        const char* name;
        GameObject& (*make)(Scene& running, Scene& templates);
    };
    const Case cases[] = {
        {"deactivated",
         [](Scene& running, Scene&) -> GameObject& {
             GameObject& go = running.CreateObject("Sleeper");
             go.SetActive(false);
             return go;
         }},
        {"in a template", [](Scene&, Scene& t) -> GameObject& { return t.CreateObject("Sleeper"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases log the same text, so the first message must not be left to be counted in the
        // second.
        log.Clear();
        auto& s = c.make(scene, templates).AddComponent<Sequencer>();
        // Calling GameWait only makes the coroutine; its body waits for a successful start. That
        // is why "begin" must be absent from the steps below.
        RoutineHandle h = s.StartRoutine(s.GameWait(0.1));
        EXPECT_FALSE(h);
        EXPECT_TRUE(s.steps.empty());
        EXPECT_EQ(world.RoutineCount(), 0u);
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{"Sequence not started: object 'Sleeper' is inactive"}));
    }
}

}  // namespace

namespace {

class RoutineCountTest : public testing_support::WorldTest {};

struct Repeater : Component {
    int done = 0;
    Routine Once() {
        co_await Seconds(0.01);
        ++done;
    }
};

// Entries and frames are reused; ownership bookkeeping must still end at zero.
TEST_F(RoutineCountTest, ManySequencesComeAndGoCleanly) {
    auto& r = scene.CreateObject("A").AddComponent<Repeater>();
    for (int round = 0; round < 50; ++round) {
        // Twenty sequences wait at the same time on one owner, and all must finish within the two
        // frames below: 50 rounds of 20 give the 1000 counted at the end.
        for (int i = 0; i < 20; ++i) r.StartRoutine(r.Once());
        Frames(2);
    }
    EXPECT_EQ(r.done, 1000);
    EXPECT_EQ(world.RoutineCount(), 0u);
    // One more is left waiting when its owner is destroyed, so the count must also return to zero
    // by way of an ended sequence, not only of finished ones.
    r.StartRoutine(r.Once());
    Ref<Repeater> ref = &r;
    Destroy(r.gameObject());
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

}  // namespace
