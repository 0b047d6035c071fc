/*
 * Checks the dependency container: what it makes and when, how constructor arguments are found,
 * under which names an instance is reachable, and how ticks and signals reach it. Bindings are
 * declared first and make nothing; Build makes the eager and ticking instances, and the rest
 * appear when first wanted. The helper classes write their making, dropping and calls into a
 * shared journal, so a test can compare the exact order of events. Wiring mistakes are read from
 * the fixture's log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/di/Container.h"

using namespace engine;
using engine::di::Container;
using engine::di::Need;
using engine::di::SignalBus;
using engine::di::Tickable;

namespace di_container_test {

using Journal = std::vector<std::string>;
// The helper classes have no access to the fixture, so they write through this pointer. While it
// is null, Note drops the text.
Journal* journal = nullptr;
void Note(std::string what) {
    if (journal) journal->push_back(std::move(what));
}

struct Picked {
    int amount = 0;
};
// No test declares this signal, so using it leads to the error lines.
struct Undeclared {};

struct Lazy : Object {
    Lazy() { Note("make lazy"); }
    ~Lazy() override { Note("drop lazy"); }
    void OnPicked(const Picked& p) { Note("lazy " + std::to_string(p.amount)); }
    void Ping() { Note("lazy ping"); }
};
struct Early : Object {
    Early() { Note("make early"); }
    ~Early() override { Note("drop early"); }
};

// A scene component the container hands out.
struct CoinLabel : Component {
    int shown = -1;
};

// Explicit values and container-made arguments side by side.
struct Purse : Object {
    Purse(Ref<CoinLabel> label, int start, std::string name, Ref<Lazy> lazy)
        : label(label), start(start), name(std::move(name)), lazy(lazy) {}
    Ref<CoinLabel> label;
    int start;
    std::string name;
    Ref<Lazy> lazy;
};

struct IFog {
    virtual ~IFog() = default;
    virtual int Steps() const = 0;
};
struct IMover {
    virtual ~IMover() = default;
};
// Tickable is a base here but need not be named in a binding: the container ticks an instance
// because of its class.
struct Fog : Object, IFog, IMover, Tickable {
    // this->id is needed in the body: the parameter of the same name hides the member and has
    // already been moved from.
    explicit Fog(std::string id) : id(std::move(id)) { Note("make " + this->id); }
    int Steps() const override { return ticks; }
    void Tick() override {
        ++ticks;
        Note("tick " + id);
    }
    std::string id;
    int ticks = 0;
};

struct Missing : Object {};
struct Needy : Object {
    explicit Needy(Ref<Missing> m) : missing(m) {}
    Ref<Missing> missing;
};
// Egg and Hen each want the other in their constructor, so one must be declared ahead; together
// they form the circle for the wiring test.
struct Hen;
struct Egg : Object {
    explicit Egg(Ref<Hen> h) : hen(h) {}
    Ref<Hen> hen;
};
struct Hen : Object {
    explicit Hen(Ref<Egg> e) : egg(e) {}
    Ref<Egg> egg;
};

class ContainerTest : public testing_support::WorldTest {
   protected:
    ContainerTest() { journal = &notes; }
    // Runs before notes is destroyed, so anything dropped later with the base fixture does not
    // write into a dead vector.
    ~ContainerTest() override { journal = nullptr; }
    Journal notes;
};

TEST_F(ContainerTest, EagerInstancesAreMadeAtBuildLazyOnesOnFirstRequest) {
    // Held by pointer so that the test can end the container early and watch what it drops.
    auto c = std::make_unique<Container>();
    c->Single<Lazy>();
    c->Single<Early>().Eager();
    EXPECT_TRUE(notes.empty());
    c->Build();
    EXPECT_EQ(notes, (Journal{"make early"}));
    Ref<Lazy> a = c->Get<Lazy>();
    Ref<Lazy> b = c->Get<Lazy>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(notes, (Journal{"make early", "make lazy"}));
    // The instances live as long as the container; later ones go first.
    c.reset();
    // Lazy was bound first but made second, and it goes first: the order follows the making, not
    // the binding.
    EXPECT_EQ(notes, (Journal{"make early", "make lazy", "drop lazy", "drop early"}));
    // The Ref does not keep the object alive; it turns empty when the container drops it.
    EXPECT_FALSE(a);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ContainerTest, ConstructorTakesExplicitValuesAndWhatTheContainerHas) {
    CoinLabel& label = scene.CreateObject("Coins").AddComponent<CoinLabel>();
    Container c(&scene);
    // The arguments stand in the order of Purse's constructor. Need marks those the container
    // looks up; 20 and "gold" are handed over as they are.
    c.Single<Purse>(Need<CoinLabel>(), 20, std::string("gold"), Need<Lazy>());
    c.Single<Lazy>();  // bound after its user: arguments are looked up when the user is made
    c.SceneComponent<CoinLabel>();
    c.Build();
    Ref<Purse> purse = c.Get<Purse>();
    ASSERT_TRUE(purse);
    EXPECT_EQ(purse->label.Get(), &label);
    EXPECT_EQ(purse->start, 20);
    EXPECT_EQ(purse->name, "gold");
    EXPECT_EQ(purse->lazy.Get(), c.Get<Lazy>().Get());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ContainerTest, BoundUnderInterfacesEveryNameGivesTheSameInstance) {
    Container c;
    c.Single<Fog>(std::string("fog")).As<IFog, IMover>();
    // Get works without a Build before it; the instance is made at this request.
    Ref<Fog> self = c.Get<Fog>();
    Ref<IFog> asFog = c.Get<IFog>();
    Ref<IMover> asMover = c.Get<IMover>();
    ASSERT_TRUE(self && asFog && asMover);
    // A base can sit at another address inside Fog, so self is cast to the interface before the
    // pointers are compared.
    EXPECT_EQ(asFog.Get(), static_cast<IFog*>(self.Get()));
    EXPECT_EQ(asMover.Get(), static_cast<IMover*>(self.Get()));
    // Three requests under three names, but only one construction.
    EXPECT_EQ(notes, (Journal{"make fog"}));

    // Only under its interfaces: not under its own class.
    Container hidden;
    hidden.Single<Fog>(std::string("hidden")).OnlyAs<IFog>();
    EXPECT_TRUE(hidden.Get<IFog>());
    EXPECT_FALSE(hidden.Get<Fog>());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Container: nothing is bound as 'di_container_test::Fog'"}));
}

TEST_F(ContainerTest, TickingInstancesAreMadeAtBuildAndTickedInBindingOrder) {
    Container c;
    c.Single<Fog>(std::string("a")).OnlyAs<Tickable>();
    c.Single<Lazy>();
    c.Single<Fog>(std::string("b")).As<IFog>();
    EXPECT_TRUE(notes.empty());
    c.Build();
    // Neither Fog was marked Eager; being Tickable is enough. Lazy does not tick, so it is still
    // unmade.
    EXPECT_EQ(notes, (Journal{"make a", "make b"}));
    notes.clear();
    c.Tick();
    c.Tick();
    EXPECT_EQ(notes, (Journal{"tick a", "tick b", "tick a", "tick b"}));
    // Only "b" is bound as IFog, and it has been ticked twice.
    EXPECT_EQ(c.Get<IFog>()->Steps(), 2);
    // Ticking follows the class, not the names it is bound under.
    EXPECT_EQ(c.All<Tickable>().size(), 1u);
}

TEST_F(ContainerTest, BadWiringIsOneClearLineAndAnEmptyRef) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the container and scene
        // as arguments.
        void (*act)(Container& c, Scene& s);
        // The exact error lines in order; an empty list means the case must log no error.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing bound",
         [](Container& c, Scene&) { EXPECT_FALSE(c.Get<Missing>()); },
         {"Container: nothing is bound as 'di_container_test::Missing'"}},
        {"silent lookup", [](Container& c, Scene&) { EXPECT_FALSE(c.Find<Missing>()); }, {}},
        {"argument not bound",
         [](Container& c, Scene&) {
             c.Single<Needy>(Need<Missing>());
             ASSERT_TRUE(c.Get<Needy>());
             // A missing argument does not stop Needy from being made; it gets an empty Ref. The
             // second Get returns the kept instance, so the error appears once.
             EXPECT_FALSE(c.Get<Needy>()->missing);
         },
         {"Container: nothing is bound as 'di_container_test::Missing' (wanted while making "
          "'di_container_test::Needy')"}},
        {"arguments in a circle",
         [](Container& c, Scene&) {
             c.Single<Egg>(Need<Hen>());
             c.Single<Hen>(Need<Egg>());
             // Making Egg asks for Hen, and making Hen asks for Egg, which is still under way.
             // That inner request gives an empty Ref, so Hen is finished without an egg and Egg is
             // then finished with that Hen.
             Ref<Egg> egg = c.Get<Egg>();
             ASSERT_TRUE(egg);
             ASSERT_TRUE(egg->hen);
             EXPECT_FALSE(egg->hen->egg);
         },
         {"Container: making 'di_container_test::Egg' needs 'di_container_test::Egg' itself; its constructor arguments "
          "go round in a "
          "circle (wanted while making 'di_container_test::Hen')"}},
        {"bound twice",
         [](Container& c, Scene&) {
             c.Single<Fog>(std::string("one")).As<IFog>();
             c.Single<Fog>(std::string("two")).As<IFog>();
             // Each Get of a name bound twice reports it, here and on the next line, hence two log
             // lines. All wants every binding and reports nothing.
             ASSERT_TRUE(c.Get<IFog>());
             EXPECT_EQ(dynamic_cast<Fog*>(c.Get<IFog>().Get())->id, "one");
             EXPECT_EQ(c.All<IFog>().size(), 2u);
         },
         {"Container: 'di_container_test::IFog' is bound 2 times; the first binding is used",
          "Container: 'di_container_test::IFog' is bound 2 times; the first binding is used"}},
        {"empty instance",
         [](Container& c, Scene&) {
             c.Instance(Ref<CoinLabel>());
             EXPECT_FALSE(c.Get<CoinLabel>());
         },
         {"Container: the instance bound as 'di_container_test::CoinLabel' is missing",
          "Container: the instance bound as 'di_container_test::CoinLabel' is missing"}},
        {"destroyed instance",
         [](Container& c, Scene& s) {
             GameObject& go = s.CreateObject("Gone");
             c.Instance(go.AddComponent<CoinLabel>());
             Destroy(go);
             // A frame is run so that the destruction has taken effect before the lookup.
             World::Current().RunFrames(1);
             EXPECT_FALSE(c.Get<CoinLabel>());
         },
         {"Container: the instance bound as 'di_container_test::CoinLabel' is gone"}},
        {"not in the scene",
         [](Container& c, Scene&) {
             c.SceneComponent<CoinLabel>();
             EXPECT_FALSE(c.Get<CoinLabel>());
         },
         {"Container: no 'di_container_test::CoinLabel' in scene 'Test'"}},
        {"built twice",
         [](Container& c, Scene&) {
             c.Build();
             c.Build();
         },
         {"Container: Build was called twice; the second call does nothing"}},
        {"handler's class not bound",
         [](Container& c, Scene&) {
             c.DeclareSignal<Picked>();
             // The class to look up comes from the member pointer, and Ping shows that a handler
             // may leave out the signal's value.
             c.Subscribe<Picked>(&Lazy::Ping);
             c.signals().Fire(Picked{1});
         },
         {"Container: nothing is bound as 'di_container_test::Lazy' (wanted by a handler of signal "
          "'di_container_test::Picked')"}},
        {"undeclared signal",
         [](Container& c, Scene&) {
             c.Single<Lazy>();
             // Subscribing and firing each report the missing declaration, with their own wording.
             c.Subscribe<Undeclared>(&Lazy::Ping);
             c.signals().Fire(Undeclared{});
         },
         {"Signal 'di_container_test::Undeclared' was subscribed to but never declared",
          "Signal 'di_container_test::Undeclared' was fired but never declared"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log.Clear();
        // A new container per case keeps bindings apart, but the scene is shared: a CoinLabel left
        // alive by one case would break "not in the scene".
        Container c(&scene);
        k.act(c, scene);
        EXPECT_EQ(log.Texts(LogLevel::Error), k.lines);
    }
}

TEST_F(ContainerTest, SignalHandlerOfAClassUsesItsSingleInstanceMadeAtTheFirstFire) {
    Container c;
    c.DeclareSignal<Picked>();
    c.Single<Lazy>();
    c.Subscribe<Picked>(&Lazy::OnPicked);
    // A lambda does not tell which class it belongs to, so Lazy is named as the second template
    // argument.
    c.Subscribe<Picked, Lazy>([](Lazy&, const Picked& p) { Note("field " + std::to_string(p.amount)); });
    c.Subscribe<Picked>(&Lazy::Ping);
    c.Build();
    // Three handlers are subscribed and the container is built, yet no Lazy exists until a signal
    // needs it.
    EXPECT_TRUE(notes.empty());
    c.signals().Fire(Picked{3});
    // One instance serves all three handlers, which run in the order they were subscribed.
    EXPECT_EQ(notes, (Journal{"make lazy", "lazy 3", "field 3", "lazy ping"}));
    notes.clear();
    c.signals().Fire(Picked{4});
    EXPECT_EQ(notes, (Journal{"lazy 4", "field 4", "lazy ping"}));
}

TEST_F(ContainerTest, SignalBusIsBoundFromTheStart) {
    Container c;
    Ref<SignalBus> bus = c.Get<SignalBus>();
    // The container binds its own bus, so a class can ask for it like any other dependency and
    // fires on the same one.
    EXPECT_EQ(bus.Get(), &c.signals());
}

}  // namespace di_container_test
