/*
 * Pins down when component hooks are called and what destroys, lookups, scene loads and unloads
 * leave behind. Many tests add recorders that write lines such as "e:update" to a journal, advance
 * the world by frames or seconds, and compare the lines in order. A destroy request waits for the
 * flush at the end of the frame, so its effects are checked after running one. Tables whose rows
 * end or unload a scene build a World of their own for each row, so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "TestWorld.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// The journal outlives the world: the world's teardown still writes to it.
struct JournalHolder {
    Journal journal;
};
// Bases are built from left to right and destroyed in reverse, so JournalHolder has to stay first
// for the journal to outlive the world.
class LifecycleTest : protected JournalHolder, public testing_support::WorldTest {};

// A recorder that knows its journal before it is attached, so its created call is seen.
class Early : public Recorder {
   public:
    // On an active object the created hook runs inside AddComponent, too early for a journal set
    // on the returned reference. A test must set this before it adds an Early, because the pointer
    // is shared and may still lead to the journal of an earlier test.
    static Journal* sink;
    Early() {
        journal = sink;
        id = "e";
    }
};
Journal* Early::sink = nullptr;

TEST_F(LifecycleTest, FirstFrameRunsCreateEnableStartFixedUpdateLateInOrder) {
    Early::sink = &journal;
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<Early>();
    // No frame has run yet: adding to an active object calls create and enable at once, while
    // start waits for the first frame.
    EXPECT_EQ(journal, (Journal{"e:create", "e:enable"}));
    journal.clear();
    Frames(1);  // one frame of exactly one fixed step
    EXPECT_EQ(journal, (Journal{"e:start", "e:fixed", "e:update", "e:late"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"e:fixed", "e:update", "e:late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    Early::sink = &journal;
    GameObject& go = scene.CreateObject("A");
    go.SetActive(false);
    go.AddComponent<Early>();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    EXPECT_EQ(journal, (Journal{"e:create", "e:enable"}));
    go.SetActive(false);
    go.SetActive(true);
    Frames(1);
    // Create appears once, as the second activation just enables. Switching off and on before the
    // first frame neither loses the start call nor doubles it.
    EXPECT_EQ(journal,
              (Journal{"e:create", "e:enable", "e:disable", "e:enable", "e:start", "e:fixed", "e:update", "e:late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    Early::sink = &journal;
    GameObject& go = scene.CreateObject("A");
    go.SetActive(false);
    auto& e = go.AddComponent<Early>();
    // Switched off while the object is inactive, so the activation that follows finds a disabled
    // component and calls create alone.
    e.SetEnabled(false);
    go.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"e:create"}));
    e.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"e:create", "e:enable", "e:start", "e:fixed", "e:update", "e:late"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndReactivationEnablesThem) {
    Early::sink = &journal;
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent.transform());
    child.AddComponent<Early>();
    Frames(1);
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own switch stays on and only the inherited state changes, which is why switching
    // the parent back on is enough to enable it again.
    EXPECT_TRUE(child.activeSelf());
    // A whole frame passes while disabled and must add no fixed, update or late line between the
    // two expected ones.
    Frames(1);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"e:disable", "e:enable"}));
}

TEST_F(LifecycleTest, DestroyIsCarriedOutAtEndOfFrameAndHandlesReadMissing) {
    Early::sink = &journal;
    GameObject& go = scene.CreateObject("A");
    GameObject& child = scene.CreateObject("B", &go.transform());
    Ref<Early> comp = &go.AddComponent<Early>();
    Ref<GameObject> obj = &go;
    Ref<GameObject> childRef = &child;
    Frames(1);
    journal.clear();
    Destroy(go);
    EXPECT_TRUE(obj);  // still there until the end of the frame
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(comp.Get(), nullptr);
    // The frame runs in full first, so the component still gets its step hooks. The flush then
    // calls disable before destroy.
    EXPECT_EQ(journal, (Journal{"e:fixed", "e:update", "e:late", "e:disable", "e:destroy"}));
    // The child went with its parent, although no destroy was asked for it.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameSeconds) {
    GameObject& go = scene.CreateObject("A");
    Ref<GameObject> obj = &go;
    Destroy(go, 0.5f);
    // 0.48 falls short of the delay of 0.5 and 0.48 + 0.04 = 0.52 is past it, with room on both
    // sides for the length of a frame.
    Seconds(0.48);
    EXPECT_TRUE(obj);
    Seconds(0.04);
    EXPECT_FALSE(obj);
}

TEST_F(LifecycleTest, DelayedDestroyStandsStillWhilePaused) {
    GameObject& go = scene.CreateObject("A");
    Ref<GameObject> obj = &go;
    Destroy(go, 0.1f);
    Time::SetTimeScale(0);
    // Ten times the delay passes here, but at time scale 0 none of it counts as game time. Once
    // the scale is 1 again, 0.12 is enough to use up the 0.1.
    Seconds(1);
    EXPECT_TRUE(obj);
    Time::SetTimeScale(1);
    Seconds(0.12);
    EXPECT_FALSE(obj);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Early::sink = &journal;
    GameObject& go = scene.CreateObject("A");
    Ref<Early> comp = &go.AddComponent<Early>();
    Frames(1);
    journal.clear();
    Destroy(*comp);
    Frames(1);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(go.GetComponent<Early>());
    EXPECT_EQ(journal.back(), "e:destroy");
}

// Code that keeps handlers on components asks these: a component whose destroyed hook ran
// stays in memory, and Refs to it still read set, until the end of that destroy flush.
TEST_F(LifecycleTest, CreatedAndDestroyedStatesFollowTheHooks) {
    // Kept outside the watcher, which is gone by the time the test looks. Both fields start false,
    // so a hook that never ran fails the test.
    struct Seen {
        bool set = false;
        bool destroyed = false;
    };
    struct Watcher : Component {
        Ref<Component> watched;
        Seen* seen = nullptr;
        void OnDestroy() override {
            seen->set = static_cast<bool>(watched);
            seen->destroyed = watched && watched->destroyed();
        }
    };
    GameObject& go = scene.CreateObject("A");
    // With the object inactive the component exists but its created hook has not run, so created()
    // can be seen in both states.
    go.SetActive(false);
    Ref<Component> watched = &go.AddComponent<testing_support::Idle>();
    EXPECT_FALSE(watched->created());
    go.SetActive(true);
    EXPECT_TRUE(watched->created());
    EXPECT_FALSE(watched->destroyed());

    Seen seen;
    auto& watcher = scene.CreateObject("W").AddComponent<Watcher>();
    watcher.watched = watched;
    watcher.seen = &seen;
    Destroy(go);  // first in the flush
    Destroy(watcher.gameObject());
    Frames(1);
    EXPECT_TRUE(seen.set);
    EXPECT_TRUE(seen.destroyed);
    EXPECT_FALSE(watched);
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachCreatedComponents) {
    Early::sink = &journal;
    scene.CreateObject("A").AddComponent<Early>();
    journal.clear();
    world.Pause(true);
    world.Pause(false);
    // Called outside any hook, so the quit, disable and destroy lines are all there when it
    // returns, without another frame.
    world.Quit();
    EXPECT_EQ(journal, (Journal{"e:pause", "e:resume", "e:quit", "e:disable", "e:destroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            Early::sink = j;
            // Create and enable run right here, inside the spawner's update.
            gameObject().AddComponent<Early>();
        }
    };
    auto& s = scene.CreateObject("A").AddComponent<Spawner>();
    s.j = &journal;
    Frames(1);
    // No late line, although that walk was still to come in this frame: a component gets no step
    // hook before its start, and start waits for the next frame.
    EXPECT_EQ(journal, (Journal{"e:create", "e:enable"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"e:create", "e:enable", "e:start", "e:fixed", "e:update", "e:late"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0, frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    auto& c = scene.CreateObject("A").AddComponent<Counter>();
    Frames(10, 0.05);  // 0.5 s: 25 fixed steps of 0.02
    // A frame of 0.05 holds two and a half steps, so the remainder has to carry over. Dropping it
    // would give 2 steps a frame and 20 in all.
    EXPECT_EQ(c.fixed, 25);
    EXPECT_EQ(c.frames, 10);
    Time::SetTimeScale(0);
    // At scale 0 updates go on, from 10 to 20, while no fixed step is added.
    Frames(10, 0.05);
    EXPECT_EQ(c.fixed, 25);
    EXPECT_EQ(c.frames, 20);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(LifecycleTest, LookupsFindComponentsOnChildrenParentsAndAcrossScenes) {
    struct Marker : Component {};
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A", &root.transform());
    GameObject& b = scene.CreateObject("B", &a.transform());
    auto& mb = b.AddComponent<Marker>();
    EXPECT_EQ(root.GetComponentInChildren<Marker>().Get(), &mb);
    // The search upwards begins with the object itself, so B's own transform is found before A's.
    EXPECT_EQ(b.GetComponentInParent<Transform>().Get(), &b.transform());
    // Hides B from plain lookups although B's own switch is still on. Passing true brings in what
    // is inactive.
    a.SetActive(false);
    EXPECT_FALSE(root.GetComponentInChildren<Marker>());
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true).Get(), &mb);
    EXPECT_TRUE(world.FindObjectsOfType<Marker>().empty());
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 1u);
    a.SetActive(true);
    Scene& other = world.CreateScene("Other");
    auto& m2 = other.CreateObject("X").AddComponent<Marker>();
    auto all = world.FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 2u);
    // The marker of the scene made first comes first, so the one in the other scene is second.
    EXPECT_EQ(all[1].Get(), &m2);
    EXPECT_EQ(world.Find("Root/A/B"), &b);
    EXPECT_EQ(world.Find("X"), &m2.gameObject());
    EXPECT_EQ(b.GetComponentInParent<Marker>().Get(), &mb);
}

TEST_F(LifecycleTest, AnIdleHookIsNotCalledUntilItIsWantedAgain) {
    struct Stepper : Component {
        // The mark is set before the component belongs to an object, so it has to be kept until
        // the component is added.
        explicit Stepper(bool idleFromTheStart) { SetHookIdle(kHookFixedUpdate, idleFromTheStart); }
        void Idle(bool idle) { SetHookIdle(kHookFixedUpdate, idle); }
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
        int fixed = 0, frames = 0;
    };
    GameObject& go = scene.CreateObject("A");
    auto& born = go.AddComponent<Stepper>(true);
    auto& later = go.AddComponent<Stepper>(false);
    Frames(2);
    EXPECT_EQ(born.fixed, 0) << "idle from the start";
    EXPECT_EQ(born.frames, 2) << "only the idle hook stands still";
    EXPECT_EQ(later.fixed, 2);

    later.Idle(true);
    Frames(1);
    // Enabling puts the component back among those to be called, and the idle mark must survive
    // that.
    later.SetEnabled(false);
    later.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(later.fixed, 2) << "idle through switching off and on";
    later.Idle(false);
    born.Idle(false);
    // Both hooks are wanted again, so one frame takes later from 2 to 3 and born from 0 to 1.
    Frames(1);
    EXPECT_EQ(later.fixed, 3);
    EXPECT_EQ(born.fixed, 1);
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveOutliveASceneLoad) {
    // Returns null for any name but "Next". The builder's Step returns 1, which means it is
    // finished after a single call.
    world.SetSceneSource([](std::string_view name) -> std::unique_ptr<SceneBuilder> {
        struct Empty : SceneBuilder {
            float Step(Scene&) override { return 1; }
        };
        return name == "Next" ? std::make_unique<Empty>() : nullptr;
    });
    GameObject& keep = scene.CreateObject("Keep");
    GameObject& child = scene.CreateObject("Child", &keep.transform());
    Ref<GameObject> keepRef = &keep, childRef = &child, gone = &scene.CreateObject("Gone");
    world.DontDestroyOnLoad(child);  // the whole root goes along
    world.LoadScene("Next");
    Frames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_TRUE(childRef);
    // Gone is a root of its own in the same scene, so keeping Child's root does not save it.
    EXPECT_FALSE(gone);
    EXPECT_NE(world.FindScene("Next"), nullptr);
    EXPECT_EQ(world.FindScene("Test"), nullptr);
}

TEST_F(LifecycleTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    struct Slow : SceneBuilder {
        int steps = 0;
        // Makes one object a call and returns the share done: 0.25, 0.5, 0.75, then 1, so four
        // calls complete the scene.
        float Step(Scene& s) override {
            s.CreateObject("Obj" + std::to_string(steps));
            return ++steps / 4.0f;
        }
    };
    world.SetSceneSource([](std::string_view) { return std::make_unique<Slow>(); });
    Ref<AsyncOperation> op = world.LoadSceneAsync("Big");
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        seen.push_back(op->progress());
    }
    // Progress is the builder's share times 0.9: a share of 0.25 reads 0.225 and a full one 0.9.
    // It stays there for as long as activation is not allowed.
    const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_FALSE(op->isDone());
    // The old scene stays until activation, so there is still a scene to run while the load is
    // held.
    EXPECT_NE(world.FindScene("Test"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.FindScene("Test"), nullptr);
    ASSERT_NE(world.FindScene("Big"), nullptr);
    // Three more frames ran after the fourth step, so a builder called again after returning 1
    // would have made more than four objects.
    EXPECT_EQ(world.FindScene("Big")->ObjectCount(), 4u);
}

}  // namespace

namespace {

struct Sensor : engine::Component {};
struct Finder : engine::Component {
    bool found = false, childActive = false;
    // The answers are stored because they count at this moment alone. By the time a test can look,
    // the whole tree is active anyway.
    void OnCreate() override {
        found = static_cast<bool>(GetComponentInChildren<Sensor>());
        childActive = transform().childCount() > 0 && transform().GetChild(0)->gameObject().activeInHierarchy();
    }
};
struct IHasName {
    virtual ~IHasName() = default;
    virtual std::string Name() const = 0;
};
struct Named : engine::Component, IHasName {
    std::string Name() const override { return "named"; }
};

TEST_F(LifecycleTest, CreatedHookOfAParentSeesItsActiveChildren) {
    GameObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    auto& finder = root.AddComponent<Finder>();
    GameObject& child = scene.CreateObject("Child", &root.transform());
    child.AddComponent<Sensor>();
    // One call activates the tree, and the finder's created hook runs inside it. The child must
    // already read as active by then, or the hook would find no sensor.
    root.SetActive(true);
    EXPECT_TRUE(finder.childActive);
    EXPECT_TRUE(finder.found);
}

TEST_F(LifecycleTest, InterfacesAreFoundLikeComponents) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& child = scene.CreateObject("Child", &root.transform());
    auto& named = child.AddComponent<Named>();
    // The Ref is typed on an interface that is no engine Object itself, yet it must read missing
    // once the component behind it is destroyed.
    Ref<IHasName> viaChildren = root.GetComponentInChildren<IHasName>();
    ASSERT_TRUE(viaChildren);
    EXPECT_EQ(viaChildren->Name(), "named");
    EXPECT_EQ(world.FindObjectsOfType<IHasName>().size(), 1u);
    Destroy(named);
    Frames(1);
    EXPECT_FALSE(viaChildren);
}

struct Renamed final : Named {
    std::string Name() const override { return "renamed"; }
};

TEST_F(LifecycleTest, InterfaceLookupsFindImplementersWhereverTheyStand) {
    // The same classes in different orders on different objects, asked for again and again:
    // what one lookup learnt about a class must not hide a later implementer.
    GameObject& first = scene.CreateObject("First");
    first.AddComponent<Sensor>();
    EXPECT_FALSE(first.GetComponent<IHasName>());
    auto& named = first.AddComponent<Named>();
    // IHasName is the second base of Named, so its address may differ from the component's. The
    // cast gives the address that the lookup has to return.
    EXPECT_EQ(first.GetComponent<IHasName>().Get(), static_cast<IHasName*>(&named));

    GameObject& second = scene.CreateObject("Second");
    auto& renamed = second.AddComponent<Renamed>();
    second.AddComponent<Sensor>();
    second.AddComponent<Named>();
    // Results come in the order the components were added, with the Sensor between them left out.
    auto all = second.GetComponents<IHasName>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "renamed");
    EXPECT_EQ(all[1]->Name(), "named");
    EXPECT_EQ(second.GetComponent<Named>().Get(), &renamed);  // a subclass is a Named too
    EXPECT_EQ(second.GetComponent<Renamed>()->Name(), "renamed");
    EXPECT_FALSE(scene.CreateObject("Third").GetComponent<IHasName>());
}

TEST_F(LifecycleTest, AComponentOfAnotherClassThanItsRegisteredTypeIsRefused) {
    GameObject& go = scene.CreateObject("Unit");
    const ComponentType& sensor = ComponentRegistry::Instance().Ensure<Sensor>();
    // The component is a Named but the type given is Sensor's. The call must throw before anything
    // is attached, which the lookup on the next line confirms.
    EXPECT_THROW(go.AddComponent(std::make_unique<Named>(), sensor), std::invalid_argument);
    EXPECT_FALSE(go.GetComponent<Named>());
    Component& added = go.AddComponent(std::make_unique<Sensor>(), sensor);
    EXPECT_EQ(go.GetComponent<Sensor>().Get(), &added);
}

}  // namespace

namespace {
// Notes its update, then runs `act` once, in the frame given.
struct Switcher : Recorder {
    std::function<void()> act;
    int inFrame = -1;
    void Update() override {
        // The recorder writes its own line before act runs, so this component's update shows in
        // the journal even in the frame that ends its scene.
        Recorder::Update();
        if (act && Time::frameCount() == inFrame) act();
    }
};
}  // namespace

// An update that switches later components off or on takes effect in the same walk: one
// switched off is not called, one switched back on (already started) is; a destroy request
// waits for the end of the frame, so that component is still called.
TEST_F(LifecycleTest, UpdateWalkSeesSwitchesMadeByEarlierHooks) {
    GameObject& go = scene.CreateObject("A");
    auto& first = go.AddComponent<Switcher>();
    auto& off = go.AddComponent<Recorder>();
    auto& on = go.AddComponent<Recorder>();
    auto& doomed = go.AddComponent<Recorder>();
    first.id = "first";
    off.id = "off";
    on.id = "on";
    doomed.id = "doomed";
    for (Recorder* r : {static_cast<Recorder*>(&first), &off, &on, &doomed}) r->journal = &journal;
    // Gets all four started. `on` needs this before it is switched off, because a component that
    // was never started could not join the walk in the frame that enables it.
    Frames(1);
    on.SetEnabled(false);
    Frames(1);
    journal.clear();
    // The count still holds the number of the last frame, so the one about to run is one higher.
    first.inFrame = static_cast<int>(world.time().frameCount) + 1;
    first.act = [&] {
        off.SetEnabled(false);
        on.SetEnabled(true);
        Destroy(doomed);
    };
    // Keeps the update lines alone, since switching and destroying also write lines of their own
    // to the journal.
    auto updates = [&] {
        Journal u;
        for (const auto& line : journal)
            if (line.find(":update") != std::string::npos) u.push_back(line);
        return u;
    };
    Frames(1);
    EXPECT_EQ(updates(), (Journal{"first:update", "on:update", "doomed:update"}));
    journal.clear();
    Frames(1);
    // Off stays disabled, and doomed went in the flush that closed the frame before.
    EXPECT_EQ(updates(), (Journal{"first:update", "on:update"}));
}

namespace {
// Serves "Next" with a builder that is done in one step, and returns null for other names.
std::unique_ptr<SceneBuilder> EmptyNext(std::string_view name) {
    struct Empty : SceneBuilder {
        float Step(Scene&) override { return 1; }
    };
    return name == "Next" ? std::make_unique<Empty>() : nullptr;
}
}  // namespace

// The same from an update: the walk goes on over the components after it, which are still
// there, and the scene goes at the end of the frame with its disabled and destroyed calls.
TEST_F(LifecycleTest, AnUpdateMayEndTheSceneItRunsIn) {
    struct Case {
        const char* name;
        void (*act)(World&, Scene&);
        // Set for the row that quits: it expects a quit line from both recorders ahead of the
        // teardown and leaves the world reading as quitting.
        bool quitting;
    };
    const Case cases[] = {
        {"unloads its own scene", [](World& w, Scene& own) { w.UnloadScene(own); }, false},
        {"quits", [](World& w, Scene&) { w.Quit(); }, true},
        {"loads a scene at once", [](World& w, Scene&) { w.LoadSceneNow("Next"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal seen;
        World w;
        w.SetSceneSource(EmptyNext);
        Scene& own = w.CreateScene("Own");
        GameObject& go = own.CreateObject("A");
        auto& first = go.AddComponent<Switcher>();
        auto& later = own.CreateObject("B").AddComponent<Recorder>();
        first.id = "first";
        later.id = "later";
        first.journal = later.journal = &seen;
        w.RunFrames(1);
        seen.clear();
        first.inFrame = static_cast<int>(w.time().frameCount) + 1;
        first.act = [&w, &own, &c] { c.act(w, own); };
        w.RunFrames(1);
        const Journal quit = {"first:quit", "later:quit"};
        // The request comes in first's update, yet later's update and both late calls follow it.
        // The teardown lines come after these, one object at a time.
        Journal expected = {"first:fixed", "later:fixed", "first:update", "later:update", "first:late", "later:late"};
        if (c.quitting) expected.insert(expected.end(), quit.begin(), quit.end());
        for (const char* line : {"first:disable", "first:destroy", "later:disable", "later:destroy"})
            expected.push_back(line);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(w.FindScene("Own"), nullptr);
        EXPECT_EQ(w.quitting(), c.quitting);
    }
}

// Outside any hook the same calls take effect at once.
TEST_F(LifecycleTest, AnUnloadAskedOutsideAHookHappensAtOnce) {
    Ref<GameObject> a = &scene.CreateObject("A");
    world.UnloadScene(scene);
    // No frame runs in between, so the object must be gone when UnloadScene returns.
    EXPECT_FALSE(a);
    EXPECT_EQ(world.FindScene("Test"), nullptr);
}

// Destroy requests still queued when their scene goes are dropped with it.
TEST_F(LifecycleTest, QueuedDestroysGoWithTheirScene) {
    struct Case {
        const char* name;
        void (*ask)(GameObject&);
    };
    // The rows queue an object, a component and a child, since a request may name any of these in
    // the scene that goes.
    const Case cases[] = {
        {"object", [](GameObject& go) { Destroy(go); }},
        {"component", [](GameObject& go) { Destroy(*go.GetComponent<Recorder>()); }},
        {"child object", [](GameObject& go) { Destroy(go.transform().GetChild(0)->gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal seen;
        World w;
        Scene& doomed = w.CreateScene("Doomed");
        Scene& stays = w.CreateScene("Stays");
        GameObject& go = doomed.CreateObject("A");
        doomed.CreateObject("Child", &go.transform());
        go.AddComponent<Recorder>().journal = &seen;
        auto& other = stays.CreateObject("B").AddComponent<Recorder>();
        other.id = "other";
        other.journal = &seen;
        w.RunFrames(1);
        c.ask(go);
        Destroy(other.gameObject());
        // Two requests are waiting when the first one's scene goes. The coming flush has to pass
        // over that one and still carry out the one in the other scene.
        w.UnloadScene(doomed);
        // Drops what the unload itself wrote, so any later line from the doomed recorder would
        // show up as an extra one.
        seen.clear();
        w.RunFrames(1);
        EXPECT_EQ(seen, (Journal{"other:fixed", "other:update", "other:late", "other:disable", "other:destroy"}));
        EXPECT_EQ(stays.ObjectCount(), 0u);
    }
}

// A destroyed call that asks for another destroy keeps the flush going: after its rounds the
// flush stops for the frame, names what is still waiting and carries it out in the next one.
TEST_F(LifecycleTest, ADestroyChainLongerThanAFlushIsReportedAndGoesOnNextFrame) {
    struct Breeder : Component {
        int* left = nullptr;
        bool wholeObject = true;
        void OnDestroy() override {
            // The counter drops on each destroyed call, also on the last one, which finds 0 and
            // makes nothing. That is why it ends at -1.
            if ((*left)-- <= 0) return;
            GameObject& next = scene().CreateObject("Offspring");
            auto& b = next.AddComponent<Breeder>();
            b.left = left;
            // The offspring must breed in the same way, or the chain would change kind after its
            // first link.
            b.wholeObject = wholeObject;
            if (wholeObject)
                Destroy(next);
            else
                Destroy(b);
        }
    };
    // The name given here is the one the error uses for a queued component, as in "Breeder on
    // 'Offspring'".
    ComponentRegistry::Instance().Register<Breeder>("Breeder");
    struct Case {
        bool wholeObject;
        const char* queued;
        std::size_t objectsLeft;  // a destroyed component leaves its object
    };
    // 101 is the first object plus the 100 made by the chain, which all stay when their components
    // alone are destroyed.
    const Case cases[] = {{true, "object 'Offspring'", 0}, {false, "Breeder on 'Offspring'", 101}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queued);
        log.Clear();
        World w;
        Scene& s = w.CreateScene("S");
        int left = 100;
        auto& first = s.CreateObject("Offspring").AddComponent<Breeder>();
        first.left = &left;
        first.wholeObject = c.wholeObject;
        if (c.wholeObject)
            Destroy(first.gameObject());
        else
            Destroy(first);
        w.RunFrames(1);
        EXPECT_EQ(
            log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Destroy requests still queued after 64 rounds: " + std::string(c.queued)}));
        // A round holds one destroyed call, as each call queues one successor, so 64 rounds bring
        // the counter from 100 to 36.
        EXPECT_EQ(left, 100 - 64);
        w.RunFrames(1);
        // The 36 links left and the final call that finds 0 take 37 rounds. That is within the
        // limit of 64, so no second error is logged.
        EXPECT_EQ(left, -1);
        EXPECT_EQ(w.FindObjectsOfType<Breeder>(true).size(), 0u);
        EXPECT_EQ(s.ObjectCount(), c.objectsLeft);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    }
}

// What destroyed calls make while their objects go (a new object in the scene that is being
// unloaded, a component on an object that went earlier in the same flush) goes with them and
// leaves nothing behind in the world's lists.
TEST_F(LifecycleTest, WhatDestroyedCallsMakeGoesWithWhatIsGoing) {
    struct Maker : Component {
        // Gets the maker itself, so that a row can reach its scene and its other object and can
        // pass the function on.
        std::function<void(Maker&)> make;
        Ref<GameObject> other;
        void OnDestroy() override { make(*this); }
    };
    struct Case {
        const char* name;
        std::function<void(Maker&)> make;
        bool unload;  // else the object and `other` are destroyed in one flush, `other` first
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"an object in the scene being unloaded",
         [](Maker& m) { m.scene().CreateObject("Late").AddComponent<Recorder>(); },
         true,
         {}},
        {"an endless chain of objects in the scene being unloaded",
         [](Maker& m) {
             auto& next = m.scene().CreateObject("Late").AddComponent<Maker>();
             // The new maker gets the same function and makes another when it goes, so this chain
             // never ends by itself. The teardown has to stop at its limit of rounds and log it.
             next.make = m.make;
         },
         true,
         {"Scene 'Doomed' still made objects after 64 rounds of its teardown"}},
        {"a component on an object gone earlier in the flush",
         [](Maker& m) {
             // The other object's destroyed calls have run, but it stays in memory and its Ref
             // reads set until the flush ends. The component is therefore added to an object that
             // is already going.
             if (m.other) m.other->AddComponent<Recorder>();
         },
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        World w;
        Scene& doomed = w.CreateScene("Doomed");
        // This recorder is in a scene that no row touches. It is the single one expected at the
        // end, so a recorder left behind would make the count 2.
        w.CreateScene("Stays").CreateObject("Keeper").AddComponent<Recorder>();
        GameObject& other = doomed.CreateObject("Other");
        auto& maker = doomed.CreateObject("Maker").AddComponent<Maker>();
        maker.make = c.make;
        maker.other = &other;
        w.RunFrames(1);
        if (c.unload) {
            w.UnloadScene(doomed);
        } else {
            // Queued ahead of the maker, so that it has already gone when the maker's destroyed
            // hook runs.
            Destroy(other);
            Destroy(maker.gameObject());
        }
        // The first frame carries out the queued destroys. The second walks the world's lists once
        // more, where anything left behind would still be called.
        w.RunFrames(2);
        EXPECT_EQ(w.FindObjectsOfType<Recorder>(true).size(), 1u);
        EXPECT_EQ(w.FindObjectsOfType<Maker>(true).size(), 0u);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
    }
}
