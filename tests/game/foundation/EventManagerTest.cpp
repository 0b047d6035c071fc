/*
 * Exercises a bus that keeps, per event name, a list of target and handler pairs. Components
 * register and unregister through static calls that reach the bus by way of
 * `EventManager::instance`; a raise calls the pairs in the order they were registered, and each
 * handler notes its call in a journal that the tests compare. The bus has to be there before a
 * subscriber is enabled, since a registration without one is lost. The last test covers the list
 * of built-in tags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/World.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Tags.h"

using namespace engine;
using game::EventManager;
using game::EventObject;

namespace {

using Journal = std::vector<std::string>;
// Components have no link to the test that made them, so they reach the running fixture's `calls`
// through this pointer. The fixture sets it in its constructor and clears it in its destructor.
Journal* journal = nullptr;

// Registers while enabled, the way every bus subscriber does.
class Subscriber : public Component {
   public:
    std::string id = "s";
    void OnEnable() override { EventManager::StartListening("UserClick", this, &Subscriber::UserClick); }
    void OnDisable() override { EventManager::StopListening("UserClick", this, &Subscriber::UserClick); }
    // An entry joins id, object name and text with colons: subscriber "a" called with object "a"
    // and text "p" gives "a:a:p". A missing object or text is spelled out, so that it differs from
    // an empty one.
    void UserClick(EventObject obj, const std::string* param) {
        journal->push_back(id + (obj ? ":" + obj->name() : ":null") + (param ? ":" + *param : ":nullparam"));
    }
    // A second handler on the same target, to tell a match by handler from a match by target.
    void Other(EventObject, const std::string*) { journal->push_back(id + ":other"); }
};

// A handler declared on a base class, registered through the derived target.
class DerivedSubscriber : public Subscriber {};

class EventManagerTest : public testing_support::WorldTest {
   protected:
    EventManagerTest() {
        journal = &calls;
        // The static outlives a test, and a bus left in it would count as the first one here.
        EventManager::instance = nullptr;
    }
    ~EventManagerTest() override { journal = nullptr; }
    EventManager& MakeBus(Scene& s, const char* name = "Bus") {
        return s.CreateObject(name).AddComponent<EventManager>();
    }
    Subscriber& MakeSubscriber(const std::string& id) {
        auto& go = scene.CreateObject(id);
        go.SetActive(false);  // so the id is set before the enabled hook registers
        auto& s = go.AddComponent<Subscriber>();
        s.id = id;
        go.SetActive(true);
        return s;
    }
    // Gives 0 both without a bus and without an entry for the name; a test that must tell these
    // apart asks Find itself.
    std::size_t Registrations(const char* name) {
        const game::MyEvent* e = EventManager::instance ? EventManager::instance->Find(name) : nullptr;
        return e ? e->Count() : 0;
    }
    Journal calls;
};

TEST_F(EventManagerTest, FreshListenerForSameTargetAndHandlerUnregistersAfterEnableDisableTwice) {
    MakeBus(scene);
    auto& s = MakeSubscriber("a");
    // Disabling unregisters and enabling registers again. If the stop failed to match the earlier
    // registration, two would remain and the raise would be noted twice.
    s.SetEnabled(false);
    s.SetEnabled(true);
    EventManager::TriggerEvent("UserClick");
    EXPECT_EQ(calls, (Journal{"a:null:nullparam"}));
    s.SetEnabled(false);
    calls.clear();
    EventManager::TriggerEvent("UserClick");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Registrations("UserClick"), 0u);
    // The entry stays once made, emptied.
    ASSERT_NE(EventManager::instance->Find("UserClick"), nullptr);
}

TEST_F(EventManagerTest, DoubleRegistrationIsCalledTwiceAndOneStopRemovesBoth) {
    MakeBus(scene);
    auto& s = MakeSubscriber("a");
    // OnEnable has already registered this pair. The bus does not filter duplicates, so there are
    // now two entries and one raise calls the handler twice.
    EventManager::StartListening("UserClick", &s, &Subscriber::UserClick);
    EventManager::TriggerEvent("UserClick", s.gameObject(), "p");
    EXPECT_EQ(calls, (Journal{"a:a:p", "a:a:p"}));
    EventManager::StopListening("UserClick", &s, &Subscriber::UserClick);
    calls.clear();
    EventManager::TriggerEvent("UserClick");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, StopMatchesOnlyTheSameTargetAndTheSameHandler) {
    MakeBus(scene);
    auto& a = MakeSubscriber("a");
    auto& b = MakeSubscriber("b");
    EventManager::StartListening("UserClick", &a, &Subscriber::Other);
    EventManager::StopListening("UserClick", &a, &Subscriber::UserClick);    // a's other handler stays
    EventManager::StopListening("NoSuchEvent", &b, &Subscriber::UserClick);  // unknown name: nothing
    EventManager::TriggerEvent("UserClick");
    // b comes first: a's UserClick, registered before it, has been removed, and a's Other was
    // added last.
    EXPECT_EQ(calls, (Journal{"b:null:nullparam", "a:other"}));
}

TEST_F(EventManagerTest, HandlerOfBaseClassMatchesThroughDerivedTarget) {
    MakeBus(scene);
    auto& go = scene.CreateObject("d");
    auto& d = go.AddComponent<DerivedSubscriber>();  // registers as Subscriber::UserClick
    // Naming the handler through the derived class still gives a pointer to a member of
    // Subscriber, but the target now has the derived type. OnEnable registered it as a Subscriber,
    // so the match has to hold across the two types.
    EventManager::StopListening("UserClick", &d, &DerivedSubscriber::UserClick);
    EventManager::TriggerEvent("UserClick");
    EXPECT_TRUE(calls.empty());
}

// Removes `victim` and adds `late` while the raise runs.
class Meddler : public Component {
   public:
    Subscriber* victim = nullptr;
    Subscriber* late = nullptr;
    void OnEnable() override { EventManager::StartListening("UserClick", this, &Meddler::UserClick); }
    // Both changes hit the list that is being raised at that moment: one removes a later entry,
    // the other appends a new one.
    void UserClick(EventObject, const std::string*) {
        journal->push_back("meddler");
        EventManager::StopListening("UserClick", victim, &Subscriber::UserClick);
        EventManager::StartListening("UserClick", late, &Subscriber::Other);
    }
};

TEST_F(EventManagerTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    MakeBus(scene);
    // Created first, so that its handler runs ahead of the victim's; the other way round the
    // removal would come too late to show anything.
    auto& meddler = scene.CreateObject("m").AddComponent<Meddler>();
    auto& victim = MakeSubscriber("v");
    auto& late = MakeSubscriber("l");
    // Leaves `late` without a registration, so an "l" entry can only come from the one the meddler
    // adds.
    EventManager::StopListening("UserClick", &late, &Subscriber::UserClick);
    meddler.victim = &victim;
    meddler.late = &late;
    EventManager::TriggerEvent("UserClick");
    // The raise works on the list as it was at its start: the removed victim is still called, the
    // added handler not yet.
    EXPECT_EQ(calls, (Journal{"meddler", "v:null:nullparam"}));
    calls.clear();
    // Left in place, the meddler would note itself again and register `late` a second time.
    EventManager::StopListening("UserClick", &meddler, &Meddler::UserClick);
    EventManager::TriggerEvent("UserClick");
    EXPECT_EQ(calls, (Journal{"l:other"}));
}

// Raises a second event from inside a handler: it runs to its end first.
class Relay : public Component {
   public:
    void OnEnable() override {
        EventManager::StartListening("UnitKilled", this, &Relay::UnitKilled);
        EventManager::StartListening("UnitDie", this, &Relay::UnitDie);
    }
    void UnitKilled(EventObject obj, const std::string*) {
        journal->push_back("killed:begin");
        // Returns after the UnitDie handlers have run, which puts "die" between begin and end; a
        // queued raise would put it last.
        EventManager::TriggerEvent("UnitDie", obj);
        journal->push_back("killed:end");
    }
    void UnitDie(EventObject, const std::string*) { journal->push_back("die"); }
};

TEST_F(EventManagerTest, NestedRaiseRunsToItsEndInsideTheHandler) {
    MakeBus(scene);
    scene.CreateObject("r").AddComponent<Relay>();
    EventManager::TriggerEvent("UnitKilled");
    EXPECT_EQ(calls, (Journal{"killed:begin", "die", "killed:end"}));
}

TEST_F(EventManagerTest, NamesAreCaseSensitive) {
    MakeBus(scene);
    MakeSubscriber("a");
    // The last name differs only by a trailing space: names are compared exactly, without folding
    // case or trimming.
    for (const char* name : {"userclick", "USERCLICK", "Userclick", "UserClick "}) EventManager::TriggerEvent(name);
    EXPECT_TRUE(calls.empty());
    EventManager::TriggerEvent(game::EventNames::UserClick);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventManagerTest, WithoutABusRegistrationLogsAndIsLostWhileRaiseAndStopAreSilent) {
    // The subscriber is enabled with no bus around: one line is logged, and the registration is
    // not held back for later.
    auto& s = MakeSubscriber("a");
    EXPECT_EQ(log.Count("Have no event manager on scene"), 1);
    log.Clear();
    EventManager::TriggerEvent("UserClick");
    EventManager::StopListening("UserClick", &s, &Subscriber::UserClick);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(calls.empty());
    // A bus that appears later starts with no registration from before.
    MakeBus(scene);
    // The subscriber is still enabled but unknown to this bus; it would have to be disabled and
    // enabled again to register.
    EventManager::TriggerEvent("UserClick");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, RegistrationFindsAnActiveBusNotYetRegistered) {
    // The bus object is inactive when the subscriber comes: no bus yet.
    auto& busObject = scene.CreateObject("Bus");
    busObject.SetActive(false);
    busObject.AddComponent<EventManager>();
    // An inactive bus is not found by the search, so this registration is lost for good and
    // "early" is missing from the calls at the end.
    MakeSubscriber("early");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Have no event manager on scene"));
    // Active but created before `instance` was ever set: the search finds it.
    EventManager::instance = nullptr;
    auto& other = scene.CreateObject("Bus2").AddComponent<EventManager>();
    // Creating the bus has set `instance`, so it is cleared once more to make the next
    // registration search the scene.
    EventManager::instance = nullptr;
    MakeSubscriber("late");
    EXPECT_EQ(EventManager::instance.Get(), &other);
    EventManager::TriggerEvent("UserClick");
    EXPECT_EQ(calls, (Journal{"late:null:nullparam"}));
}

TEST_F(EventManagerTest, DestroyedTargetThatNeverUnregisteredIsSkipped) {
    MakeBus(scene);
    auto& go = scene.CreateObject("x");
    auto& s = go.AddComponent<Subscriber>();
    // OnDisable only unregisters UserClick, so this registration is left behind on the bus when
    // its target goes.
    EventManager::StartListening("UnitDie", &s, &Subscriber::Other);
    engine::Destroy(go);
    // Destruction is carried out within the frame, so the raise must come after it.
    Frames(1);
    EventManager::TriggerEvent("UnitDie");
    EXPECT_TRUE(calls.empty());
}

// Raises "UnitDie" for its own object as it goes, as a unit does.
class DyingUnit : public Component {
   public:
    // Raises the event while its own object is being destroyed, with that object as the argument.
    void OnDestroy() override {
        journal->push_back("dying");
        EventManager::TriggerEvent(game::EventNames::UnitDie, gameObject());
    }
};

TEST_F(EventManagerTest, TargetDestroyedEarlierInTheSameFlushIsNotCalled) {
    MakeBus(scene);
    auto& go = scene.CreateObject("x");
    auto& s = go.AddComponent<Subscriber>();
    EventManager::StartListening("UnitDie", &s, &Subscriber::Other);  // never unregistered
    auto& unit = scene.CreateObject("unit").AddComponent<DyingUnit>();
    // The order matters: x goes first, so when the unit raises UnitDie in the same flush, the bus
    // still lists x's handler but must not call it.
    engine::Destroy(go);
    engine::Destroy(unit.gameObject());
    Frames(1);
    EXPECT_EQ(calls, (Journal{"dying"}));
}

// Builds one scene holding a bus and a subscriber, for loads.
class BusSceneBuilder : public SceneBuilder {
   public:
    // One step builds the whole scene, and 1 reports it as complete. Its bus meets the one that is
    // already registered.
    float Step(Scene& s) override {
        s.CreateObject("Bus").AddComponent<EventManager>();
        return 1.0f;
    }
};

TEST_F(EventManagerTest, SecondBusDestroysItsOwnObjectAndFirstKeepsRegistrationsAcrossALoad) {
    world.SetSceneSource([](std::string_view) { return std::make_unique<BusSceneBuilder>(); });
    auto& first = MakeBus(scene, "FirstBus");
    // A subscriber kept across loads with the bus.
    auto& keeper = MakeSubscriber("keeper");
    // The test marks just the keeper as lasting; the first bus is expected to outlive the load
    // without such a call here.
    world.DontDestroyOnLoad(keeper.gameObject());
    // A subscriber of the old scene unregisters on its way out.
    MakeSubscriber("gone");

    world.LoadScene("Next");
    Frames(2);
    ASSERT_NE(world.FindScene("Next"), nullptr);
    EXPECT_EQ(world.FindScene("Next")->Find("Bus"), nullptr);  // removed itself
    EXPECT_EQ(EventManager::instance.Get(), &first);
    EventManager::TriggerEvent("UserClick");
    // "gone" is missing because disabling it on the way out of the old scene unregistered it from
    // the surviving bus.
    EXPECT_EQ(calls, (Journal{"keeper:null:nullparam"}));
}

TEST_F(EventManagerTest, DestroyingTheBusClearsInstanceAndItsRegistrations) {
    auto& bus = MakeBus(scene);
    MakeSubscriber("a");
    engine::Destroy(bus.gameObject());
    Frames(1);
    EXPECT_FALSE(EventManager::instance);
    auto& again = MakeBus(scene, "Bus2");
    EXPECT_EQ(EventManager::instance.Get(), &again);
    EventManager::TriggerEvent("UserClick");
    // "a" was registered with the destroyed bus. It is still enabled, but registrations are not
    // carried over to a new one.
    EXPECT_TRUE(calls.empty());
}

// Matching is exact: "maincamera" fails on case alone, and "Enemy" is not in the list.
TEST(TagsTest, HasTagKnowsOnlyTheNineBuiltInTags) {
    EXPECT_EQ(game::Tags::tags.size(), 9u);
    EXPECT_EQ(game::Tags::tags.front(), "Untagged");
    EXPECT_EQ(game::Tags::tags.back(), "DisplayItem");
    EXPECT_TRUE(game::Tags::HasTag("MainCamera"));
    EXPECT_FALSE(game::Tags::HasTag("maincamera"));
    EXPECT_FALSE(game::Tags::HasTag("Enemy"));
}

}  // namespace
