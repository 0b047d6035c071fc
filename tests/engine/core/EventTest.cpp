/*
 * Pins down how an Event treats its handlers: the order they run in, how they leave, and what a
 * raise does while the list changes under it. Typically a test connects handlers that append lines
 * to a shared journal, raises a number through the event's owner and compares the journal with the
 * lines expected. Targets are components, which go in the flush at the end of a frame, or plain
 * engine Objects, which go as soon as they are deleted. Connections are checked both as a way to
 * cut a handler and as handles that outlive their event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A line holds the object's name and the value, so a listener on "A" hit with 3 writes "A 3". The
// journal pointer must be set before the first raise.
struct Listener : Component {
    Journal* journal = nullptr;
    void OnHit(int v) { journal->push_back(name() + " " + std::to_string(v)); }
};
// Connects a method of its base.
struct LoudListener : Listener {};

// An engine Object that is no component, as a hero's controller is.
struct Keeper : Object {
    Journal* journal = nullptr;
    void OnHit(int v) { journal->push_back("keeper " + std::to_string(v)); }
};

// The event is public so that anyone can connect, while raising and clearing go through these two
// methods.
struct Offerer : Component {
    Event<Offerer, int> onHit;
    void Hit(int v) { onHit.Raise(v); }
    void ClearHandlers() { onHit.Clear(); }
};
// Raises its event from its destroyed hook.
struct FarewellOfferer : Offerer {
    // This raise happens in the middle of a destroy flush, when targets destroyed earlier in it
    // are still in memory.
    void OnDestroy() override { Hit(-1); }
};

// An event of a plain value, as the class values offer theirs.
struct Values {
    // The owner is no engine Object, so a test can delete it and its event at any moment without
    // running a frame.
    Event<Values, int> changed;
    void Change(int v) { changed.Raise(v); }
};

// Only the owner raises or clears.
template <class E>
concept Raisable = requires(E& e) {
    e.Raise(1);
};
template <class E>
concept Clearable = requires(E& e) {
    e.Clear();
};
// Access is part of what the requirement checks, so a Raise or Clear that cannot be reached from
// here makes the concept false instead of breaking the build. Making either one public would fail
// this assertion.
static_assert(!Raisable<Event<Offerer, int>> && !Clearable<Event<Offerer, int>>);

class EventTest : public testing_support::WorldTest {
   protected:
    Listener& AddListener(const char* name) {
        auto& l = scene.CreateObject(name).AddComponent<Listener>();
        l.journal = &journal;
        return l;
    }
    Offerer& AddOfferer() { return scene.CreateObject("O").AddComponent<Offerer>(); }

    // As a member of the derived fixture this is destroyed before the members of the base, so no
    // handler that writes here may still be raised during the world's teardown.
    Journal journal;
};

TEST_F(EventTest, HandlersRunInConnectionOrder) {
    auto& o = AddOfferer();
    auto& a = AddListener("A");
    auto& loud = scene.CreateObject("Loud").AddComponent<LoudListener>();
    loud.journal = &journal;
    Keeper keeper;
    keeper.journal = &journal;
    // The five connections mix a component's method, a plain object's method, a base method on a
    // derived component, a callable bound to a target and one with no target. They share one list,
    // so the kind of handler must not affect the order.
    o.onHit.Connect(&a, &Listener::OnHit);
    o.onHit.Connect(&keeper, &Keeper::OnHit);
    o.onHit.Connect(&loud, &Listener::OnHit);
    o.onHit.Connect(&a, [this](int v) { journal.push_back("bound " + std::to_string(v)); });
    o.onHit.Connect([this](int v) { journal.push_back("unbound " + std::to_string(v)); });
    EXPECT_EQ(o.onHit.Count(), 5u);
    o.Hit(3);
    EXPECT_EQ(journal, (Journal{"A 3", "keeper 3", "Loud 3", "bound 3", "unbound 3"}));
}

TEST_F(EventTest, AHandlerGoesWithItsTarget) {
    struct Case {
        const char* name;
        bool component;  // else a plain engine Object
        bool method;     // else a callable bound to the target
    };
    const Case cases[] = {
        {"component's method", true, true},
        {"callable bound to a component", true, false},
        {"object's method", false, true},
        {"callable bound to an object", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto& o = AddOfferer();
        // This handler has to survive: with it the count falls from 2 to 1, which shows that no
        // more than the goner's handler left.
        auto& stays = AddListener("Stays");
        o.onHit.Connect(&stays, &Listener::OnHit);
        Listener* goner = c.component ? &AddListener("Goner") : nullptr;
        auto keeper = c.component ? nullptr : std::make_unique<Keeper>();
        if (keeper) keeper->journal = &journal;
        Connection connection;
        auto heard = [this](int v) { journal.push_back("gone " + std::to_string(v)); };
        if (goner)
            connection = c.method ? o.onHit.Connect(goner, &Listener::OnHit) : o.onHit.Connect(goner, heard);
        else
            connection =
                c.method ? o.onHit.Connect(keeper.get(), &Keeper::OnHit) : o.onHit.Connect(keeper.get(), heard);
        // Makes sure that the false read further down comes from the target's going and not from a
        // connection that was never made.
        ASSERT_TRUE(connection.connected());

        if (goner) {
            // A component's destroy waits for the end of the frame, so this branch needs one. In
            // the other branch the handler must be gone as soon as the keeper's destructor has
            // run.
            Destroy(goner->gameObject());
            Frames(1);
        } else {
            keeper.reset();
        }
        EXPECT_FALSE(connection.connected());
        EXPECT_EQ(o.onHit.Count(), 1u);
        o.Hit(4);
        EXPECT_EQ(journal, (Journal{"Stays 4"}));
        connection.Disconnect();  // harmless after its target
    }
}

TEST_F(EventTest, AListenerDestroyedEarlierInTheSameFlushIsNotCalled) {
    auto& listener = AddListener("L");
    auto& offerer = scene.CreateObject("O").AddComponent<FarewellOfferer>();
    offerer.onHit.Connect(&listener, &Listener::OnHit);
    bool calledAfterDestroy = false;
    offerer.onHit.Connect(&listener, [&](int) { calledAfterDestroy = listener.destroyed(); });
    // The order of these two requests is the point: the listener's destroyed hook has run by the
    // time the offerer raises -1 from its own. The listener is still in memory then, so the event
    // has to leave it out because of its state.
    Destroy(listener.gameObject());
    Destroy(offerer.gameObject());
    Frames(1);
    EXPECT_FALSE(calledAfterDestroy);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventTest, DisconnectByTargetDropsEveryHandlerOfIt) {
    auto& o = AddOfferer();
    auto& a = AddListener("A");
    auto& b = AddListener("B");
    Keeper keeper;
    keeper.journal = &journal;
    o.onHit.Connect(&a, &Listener::OnHit);
    o.onHit.Connect(&b, &Listener::OnHit);
    o.onHit.Connect(&a, [this](int v) { journal.push_back("bound " + std::to_string(v)); });
    o.onHit.Connect(&keeper, &Keeper::OnHit);
    o.onHit.Connect([this](int v) { journal.push_back("unbound " + std::to_string(v)); });
    // A has two handlers, its method and the bound callable, and the keeper has one. Five
    // connected less these three leaves B's and the unbound one.
    o.onHit.Disconnect(&a);
    o.onHit.Disconnect(&keeper);
    o.Hit(1);
    EXPECT_EQ(journal, (Journal{"B 1", "unbound 1"}));
    EXPECT_EQ(o.onHit.Count(), 2u);
}

TEST_F(EventTest, EachWayOfLeavingCutsOnlyThatHandler) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the rows capture nothing and get all they act
        // on as arguments.
        void (*leave)(Offerer& o, Listener& l, Connection& c, std::unique_ptr<ScopedConnection>& scoped);
        // Handlers that must remain: 1 is the bystander, 0 is for the owner clearing the whole
        // list.
        std::size_t left;
    };
    const Case cases[] = {
        {"by connection", [](Offerer&, Listener&, Connection& c, auto&) { c.Disconnect(); }, 1},
        {"by connection twice", [](Offerer&, Listener&, Connection& c, auto&) { c.Disconnect(), c.Disconnect(); }, 1},
        {"scoped connection goes", [](Offerer&, Listener&, Connection&, auto& scoped) { scoped.reset(); }, 1},
        {"scoped connection cut", [](Offerer&, Listener&, Connection&, auto& scoped) { scoped->Disconnect(); }, 1},
        {"by target", [](Offerer& o, Listener& l, Connection&, auto&) { o.onHit.Disconnect(&l); }, 1},
        {"owner clears", [](Offerer& o, Listener&, Connection&, auto&) { o.ClearHandlers(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto& o = AddOfferer();
        auto& leaving = AddListener("Leaving");
        Connection connection = o.onHit.Connect(&leaving, &Listener::OnHit);
        // Refers to the same handler as the plain connection, so a cut made through this one must
        // also show in the other's connected().
        auto scoped = std::make_unique<ScopedConnection>(connection);
        // Has no target, so disconnecting by the leaving listener cannot match it.
        o.onHit.Connect([this](int v) { journal.push_back("bystander " + std::to_string(v)); });
        c.leave(o, leaving, connection, scoped);
        o.Hit(2);
        EXPECT_FALSE(connection.connected());
        EXPECT_EQ(o.onHit.Count(), c.left);
        EXPECT_EQ(journal, c.left ? Journal{"bystander 2"} : Journal{});
    }
}

TEST_F(EventTest, AScopedConnectionMovesAndCutsWhatItHeldOnAssignment) {
    auto& o = AddOfferer();
    auto& a = AddListener("A");
    auto& b = AddListener("B");
    ScopedConnection first = o.onHit.Connect(&a, &Listener::OnHit);
    {
        ScopedConnection moved = std::move(first);
        EXPECT_FALSE(first.connected());  // NOLINT(bugprone-use-after-move): moved-from reads cut
        EXPECT_TRUE(moved.connected());
        // first is empty at this point, so this assignment cuts nothing and hands A's handler back
        // before moved leaves the scope.
        first = std::move(moved);
    }
    EXPECT_TRUE(first.connected());  // the moved-from one went without cutting it
    // Here first still holds A's handler, so the assignment has to cut that one before it keeps
    // B's. A handler left behind would add "A 5" to the journal.
    first = o.onHit.Connect(&b, &Listener::OnHit);
    o.Hit(5);
    EXPECT_EQ(journal, (Journal{"B 5"}));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextOne) {
    auto& o = AddOfferer();
    auto& later = AddListener("Later");
    auto& added = AddListener("Added");
    // Declared ahead of the handlers because the first one captures both by reference. They are
    // filled in by the time the event is raised.
    Connection self, laterConnection;
    self = o.onHit.Connect([&](int v) {
        journal.push_back("first " + std::to_string(v));
        // The handler goes on using its captures after cutting itself, so the running callable
        // must stay alive until it returns.
        self.Disconnect();
        laterConnection.Disconnect();
        o.onHit.Connect(&added, &Listener::OnHit);
    });
    laterConnection = o.onHit.Connect(&later, &Listener::OnHit);
    o.Hit(1);
    // The raise works on the list as it stood at its start: Later is called although it was just
    // cut, and Added is not called although it was just connected. The next raise finds Added
    // alone.
    EXPECT_EQ(journal, (Journal{"first 1", "Later 1"}));
    journal.clear();
    o.Hit(2);
    EXPECT_EQ(journal, (Journal{"Added 2"}));
}

TEST_F(EventTest, ARaiseInsideAHandlerSeesTheChangesMadeBeforeIt) {
    auto& o = AddOfferer();
    auto& cut = AddListener("Cut");
    auto& added = AddListener("Added");
    bool nested = false;
    o.onHit.Connect([&](int v) {
        journal.push_back("first " + std::to_string(v));
        // The inner raise calls this handler again, and without the flag it would raise without
        // end.
        if (nested) return;
        nested = true;
        o.onHit.Disconnect(&cut);
        o.onHit.Connect(&added, &Listener::OnHit);
        // The inner raise carries 1 + 10 = 11, which tells its lines from those of the outer one.
        o.Hit(v + 10);
    });
    o.onHit.Connect(&cut, &Listener::OnHit);
    o.Hit(1);
    // The outer raise began before the changes, the inner one after them.
    EXPECT_EQ(journal, (Journal{"first 1", "first 11", "Added 11", "Cut 1"}));
    EXPECT_EQ(o.onHit.Count(), 2u);
}

TEST_F(EventTest, AHandlerMayGrowTheListWhileItRuns) {
    auto& o = AddOfferer();
    auto& l = AddListener("L");
    // Captured by value, so the text lives inside the callable. Growing the list by 100 must not
    // pull that storage away from the running call.
    const std::string tag = "grower";
    o.onHit.Connect([&o, &l, this, tag](int v) {
        for (int i = 0; i < 100; ++i) o.onHit.Connect(&l, &Listener::OnHit);
        journal.push_back(tag + " " + std::to_string(v));  // its own state, after the list moved
    });
    o.Hit(1);
    EXPECT_EQ(journal, (Journal{"grower 1"}));
    EXPECT_EQ(o.onHit.Count(), 101u);
    journal.clear();
    // The grower and the 100 handlers from the first raise write 101 lines. The 100 it connects
    // this time wait for a later raise.
    o.Hit(2);
    ASSERT_EQ(journal.size(), 101u);
    EXPECT_EQ(journal.front(), "grower 2");
    EXPECT_EQ(journal.back(), "L 2");
}

TEST_F(EventTest, ConnectionsStaySafeAfterTheEventIsGone) {
    auto& o = AddOfferer();
    auto& l = AddListener("L");
    Connection plain = o.onHit.Connect(&l, &Listener::OnHit);
    // Held by pointer so that the test can destroy it by hand once its event is gone.
    auto scoped = std::make_unique<ScopedConnection>(o.onHit.Connect([](int) {}));
    auto values = std::make_unique<Values>();
    Connection onValues = values->changed.Connect(&l, &Listener::OnHit);
    ScopedConnection scopedOnValues = values->changed.Connect([](int) {});

    Destroy(o.gameObject());
    Frames(1);
    values.reset();
    EXPECT_FALSE(plain.connected());
    EXPECT_FALSE(scoped->connected());
    EXPECT_FALSE(onValues.connected());
    EXPECT_FALSE(scopedOnValues.connected());
    // With no event left to reach, cutting must do nothing. The same holds for the scoped
    // connection's destructor two lines on.
    plain.Disconnect();
    onValues.Disconnect();
    scoped.reset();
    // scopedOnValues goes at the end of the test, long after its event.
}

TEST_F(EventTest, AnEventThatGoesDuringItsRaiseStopsThere) {
    auto values = std::make_unique<Values>();
    values->changed.Connect([&](int) {
        journal.push_back("first");
        // Deletes the event while its Raise is still running, so Raise must not touch the event's
        // members or call the second handler afterwards. The handler itself uses no capture after
        // this line.
        values.reset();
    });
    values->changed.Connect([&](int) { journal.push_back("second"); });
    values->Change(1);
    EXPECT_EQ(journal, (Journal{"first"}));
}

}  // namespace
