/*
 * Attaches a scene holding a context, an installer and a few probe components, runs frames,
 * unloads it, and checks the order of events by the strings the probes write to a journal. The
 * installer binds an eager purse and an eager ticking spawner; each tick of the spawner may fire a
 * signal on the bus, and the container hands it to the counter in the scene. The fixture points
 * the global journal at its own notes before a scene is built, so each test starts with an empty
 * record. A second fixture drives the same wiring from a JSON scene file, whose component types
 * must be registered first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/di/SceneContext.h"

using namespace engine;
using engine::di::Container;
using engine::di::Need;
using engine::di::SceneContext;
using engine::di::SignalBus;
using engine::di::Tickable;

namespace di_scene_test {

using Journal = std::vector<std::string>;
// Not owned. It is null while no fixture is alive, and Note then drops its text.
Journal* journal = nullptr;
void Note(std::string what) {
    if (journal) journal->push_back(std::move(what));
}

struct Spawned {
    int number = 0;
};

struct CoinLabel : Component {};

// Stands for a component whose start decides whether the ticking spawner may act.
struct Gate : Component {
    // Static, so it would carry over from one test to the next; the fixture's constructor closes
    // it again.
    static bool open;
    void OnStart() override { open = true; }
};
bool Gate::open = false;

// Plain classes the installer binds.
struct Purse : Object {
    explicit Purse(Ref<CoinLabel> label) : label(label) { Note("make purse"); }
    ~Purse() override { Note("drop purse"); }
    Ref<CoinLabel> label;
};
struct Spawner : Object, Tickable {
    explicit Spawner(Ref<SignalBus> bus) : bus(bus) { Note("make spawner"); }
    void Tick() override {
        // While the gate is closed nothing fires and the number stays put, so the first signal
        // carries 1 and the counter's total equals the ticks since the gate opened.
        if (Gate::open) bus->Fire(Spawned{++fired});
    }
    Ref<SignalBus> bus;
    int fired = 0;
};

// A scene component that handles the signal through the container.
struct Counter : Component {
    int spawned = 0;
    void OnSpawned(const Spawned&) { ++spawned; }
};

// A scene component with injected fields.
struct Consumer : Component, di::Injectable {
    Ref<Purse> purse;
    Ref<SignalBus> _signalBus;
    void Inject(Container& c) override {
        // Written before the fields are filled, so the journal marks when injection begins.
        Note("inject " + gameObject().name());
        c.Fill(purse, _signalBus);
    }
    void OnCreate() override {
        // Records whether injection came first: " with fields" needs both references set, so one
        // missing reference is enough to give " without".
        Note(std::string("create ") + gameObject().name() + (purse && _signalBus ? " with fields" : " without"));
    }
    void OnDestroy() override {
        // Shows whether the container's purse is still alive while the scene's components are
        // being destroyed.
        Note(std::string("destroy ") + gameObject().name() + (purse ? " with purse" : " without"));
    }
};

struct TestInstaller : di::Installer {
    Ref<CoinLabel> label;
    // The name given here is the key under "fields" in the scene file.
    void Describe(Fields& f) override { f("label", label); }
    void InstallBindings(Container& c) override {
        Note("install");
        c.DeclareSignal<Spawned>();
        // Eager builds the purse during installation although nobody has asked for it yet; its
        // label is handed over as a value here.
        c.Single<Purse>(label).Eager();
        // Need leaves the bus for the container to supply. Eager objects are made in binding
        // order, so the spawner follows the purse in the journal.
        c.Single<Spawner>(Need<SignalBus>()).OnlyAs<Tickable>().Eager();
        c.SceneComponent<Counter>();
        // Only the method is named, not an instance; the Counter to call is the one bound on the
        // line above.
        c.Subscribe<Spawned>(&Counter::OnSpawned);
    }
};

class SceneContextTest : public testing_support::WorldTest {
   protected:
    SceneContextTest() {
        journal = &notes;
        Gate::open = false;
    }
    // Runs before notes and the base fixture's world are gone, so hooks and destructors that run
    // during the world's teardown find null and write nothing.
    ~SceneContextTest() override { journal = nullptr; }

    // A scene built whole before its lifecycle starts, as content builds one.
    std::unique_ptr<Scene> Staged(bool contextFirst) {
        auto s = world.MakeStagedScene("Main");
        // With contextFirst false, this consumer stands ahead of the context, so its created hook
        // runs before the context can inject it.
        GameObject* early = contextFirst ? nullptr : &s->CreateObject("Early");
        if (early) early->AddComponent<Consumer>();
        GameObject& context = s->CreateObject("Context");
        context.AddComponent<SceneContext>();
        auto& installer = context.AddComponent<TestInstaller>();
        GameObject& coins = s->CreateObject("Coins");
        // Set after the installer was added, which works because nothing is installed until the
        // scene is attached.
        installer.label = coins.AddComponent<CoinLabel>();
        coins.AddComponent<Counter>();
        coins.AddComponent<Gate>();
        GameObject& ui = s->CreateObject("UI");
        s->CreateObject("Panel", &ui.transform()).AddComponent<Consumer>();
        return s;
    }
    Ref<Counter> CounterIn(Scene& s) { return s.Find("Coins")->GetComponent<Counter>(); }

    Journal notes;
};

TEST_F(SceneContextTest, InstallsBuildsThenInjectsBeforeAnyCreatedHook) {
    Scene& main = world.AttachScene(Staged(true), LoadSceneMode::Additive);
    // The exact list matters: eager objects in binding order, then injection, then the created
    // hook, with nothing repeated.
    EXPECT_EQ(notes, (Journal{"install", "make purse", "make spawner", "inject Panel", "create Panel with fields"}));
    auto consumer = main.Find("UI/Panel")->GetComponent<Consumer>();
    EXPECT_EQ(consumer->purse->label.Get(), main.Find("Coins")->GetComponent<CoinLabel>().Get());
    auto* context = main.Find("Context")->GetComponent<SceneContext>().Get();
    EXPECT_EQ(consumer->_signalBus.Get(), &context->container()->signals());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneContextTest, TicksOncePerFrameAfterTheFramesStarts) {
    Scene& main = world.AttachScene(Staged(true), LoadSceneMode::Additive);
    Ref<Counter> counter = CounterIn(main);
    // The first tick already sees what the components' starts set.
    Frames(1);
    // A tick that came before the gate's start would have fired nothing and left this at 0.
    EXPECT_EQ(counter->spawned, 1);
    Frames(2, 0.06);  // three fixed steps a frame, still one tick
    // 1 from the first frame plus 2 frames with one tick each gives 3; ticking with the fixed
    // steps would give 1 + 2 × 3 = 7.
    EXPECT_EQ(counter->spawned, 3);
}

TEST_F(SceneContextTest, ContainerGoesWithTheSceneAfterEveryDestroyedHook) {
    Scene& main = world.AttachScene(Staged(true), LoadSceneMode::Additive);
    // These references do not keep their targets alive, which is why they can be tested for
    // emptiness after the unload.
    Ref<Purse> purse = main.Find("UI/Panel")->GetComponent<Consumer>()->purse;
    Ref<Counter> counter = CounterIn(main);
    Frames(1);
    notes.clear();
    world.UnloadScene(main);
    // If the container went first, the line would read "destroy Panel without" and come after
    // "drop purse".
    EXPECT_EQ(notes, (Journal{"destroy Panel with purse", "drop purse"}));
    EXPECT_FALSE(purse);
    EXPECT_FALSE(counter);
    Frames(2);  // nothing left to tick or to call
}

TEST_F(SceneContextTest, ComponentCreatedBeforeTheContextIsStillInjectedWithAnErrorLine) {
    Scene& main = world.AttachScene(Staged(false), LoadSceneMode::Additive);
    // Being entry 0, it also comes before "install".
    EXPECT_EQ(notes[0], "create Early without");
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{"SceneContext on 'Context': 'Early' was created before its injection; place the "
                                  "SceneContext before it in the scene"}));
    // The late injection still fills the field, but the created hook has already run without it.
    EXPECT_TRUE(main.Find("Early")->GetComponent<Consumer>()->purse);
}

// The same wiring from a content file: the installer is named by its class and configured there.
class SceneContextContentTest : public SceneContextTest {
   protected:
    SceneContextContentTest() {
        RegisterDiTypes();
        // The names are the "type" values in the scene file. Purse and Spawner need none, since
        // the installer binds them in code.
        ComponentRegistry::Instance().Register<TestInstaller>("DiTestInstaller");
        ComponentRegistry::Instance().Register<CoinLabel>("DiTestCoinLabel");
        ComponentRegistry::Instance().Register<Counter>("DiTestCounter");
        ComponentRegistry::Instance().Register<Consumer>("DiTestConsumer");
        // The process id keeps test runs going on at the same time out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("hearthold-di-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        content = std::make_unique<Content>(root);
        world.SetSceneSource(content->Scenes());
    }
    ~SceneContextContentTest() override {
        // Content is released before the folder it was built on is removed.
        content.reset();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<Content> content;
};

TEST_F(SceneContextContentTest, SceneFileListsTheInstallerAndInjectsInactiveComponentsToo) {
    // "@Coins" names an object listed later in the file and must still resolve to the CoinLabel on
    // it.
    std::ofstream(root / "scenes" / "Main.json") << R"({ "objects": [
        { "name": "Context", "components": [ { "type": "SceneContext" },
            { "type": "DiTestInstaller", "fields": { "label": "@Coins" } } ] },
        { "name": "Coins", "components": [ { "type": "DiTestCoinLabel" }, { "type": "DiTestCounter" } ] },
        { "name": "Panel", "active": false, "components": [ { "type": "DiTestConsumer" } ] }
    ] })";
    Scene& main = world.LoadSceneNow("Main", LoadSceneMode::Additive);
    // The inactive panel is injected at load, yet its created hook waits until SetActive(true)
    // below.
    EXPECT_EQ(notes, (Journal{"install", "make purse", "make spawner", "inject Panel"}));
    auto consumer = main.Find("Panel")->GetComponent<Consumer>();
    ASSERT_TRUE(consumer->purse);
    EXPECT_EQ(consumer->purse->label.Get(), main.Find("Coins")->GetComponent<CoinLabel>().Get());
    main.Find("Panel")->SetActive(true);
    EXPECT_EQ(notes.back(), "create Panel with fields");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace di_scene_test
