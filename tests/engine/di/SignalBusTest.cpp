/*
 * Fires signals at plain objects, components and lambdas tied to an instance, and compares the
 * journal they share with the calls expected. The fixture declares two of the three signal types
 * and leaves the third for the error path. Its bus sits in a unique_ptr so that a test can destroy
 * it from inside a handler. The tests cover call order, subscribers that die, the ways of leaving,
 * and changes made to the handler list while a Fire is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"

using namespace engine;
using engine::di::Connection;
using engine::di::ScopedConnection;
using engine::di::SignalBus;

namespace di_bus_test {

using Journal = std::vector<std::string>;

struct CoinsPicked {
    int amount = 0;
};
struct WaveStarted {};
struct NeverDeclared {};

// A plain (non-component) subscriber.
struct Purse : Object {
    // Must be set before the first signal arrives, since the handlers use it unchecked.
    Journal* journal = nullptr;
    int total = 0;
    void OnCoins(const CoinsPicked& s) {
        total += s.amount;
        journal->push_back("purse " + std::to_string(total));
    }
    // Takes no signal, so the signal type can't be deduced from it and has to be written out in
    // Subscribe<...>.
    void Refresh() { journal->push_back("purse refresh"); }
};

// A component subscriber.
struct Label : Component {
    Journal* journal = nullptr;
    std::string id = "label";
    void OnCoins(const CoinsPicked& s) { journal->push_back(id + " " + std::to_string(s.amount)); }
};

// Fires a signal from its destroyed hook, as a component tearing down with its scene may.
struct LastWords : Component {
    // Must be set before the object is destroyed, and the bus must still exist at that moment.
    SignalBus* bus = nullptr;
    void OnDestroy() override { bus->Fire(CoinsPicked{7}); }
};

class SignalBusTest : public testing_support::WorldTest {
   protected:
    SignalBusTest() {
        bus->Declare<CoinsPicked>();
        bus->Declare<WaveStarted>();
        purse.journal = &journal;
    }
    Label& AddLabel(const std::string& id) {
        auto& label = scene.CreateObject(id).AddComponent<Label>();
        label.journal = &journal;
        label.id = id;
        return label;
    }

    // Declared first so that it is destroyed last, after the bus and the purse that points to it.
    Journal journal;
    std::unique_ptr<SignalBus> bus = std::make_unique<SignalBus>();
    Purse purse;
};

TEST_F(SignalBusTest, HandlersRunInSubscriptionOrderInsideTheFire) {
    Label& first = AddLabel("first");
    Label& last = AddLabel("last");
    bus->Subscribe(first, &Label::OnCoins);
    bus->Subscribe(purse, &Purse::OnCoins);
    bus->Subscribe<CoinsPicked>(purse, &Purse::Refresh);
    // A lambda is subscribed together with an instance, which it receives as its first argument; 5
    // is doubled to "lambda 10".
    bus->Subscribe<CoinsPicked>(
        last, [](Label& l, const CoinsPicked& s) { l.journal->push_back("lambda " + std::to_string(s.amount * 2)); });

    bus->Fire(CoinsPicked{5});
    // Every handler has run by the time Fire returns, with the value fired.
    EXPECT_EQ(journal, (Journal{"first 5", "purse 5", "purse refresh", "lambda 10"}));
    bus->Fire(CoinsPicked{0});
    // Four handlers in each of two rounds make 8 entries, so entry 4 opens the second round.
    // Firing 0 leaves the total at 5.
    EXPECT_EQ(journal.size(), 8u);
    EXPECT_EQ(journal[4], "first 0");
    EXPECT_EQ(purse.total, 5);
    EXPECT_EQ(bus->HandlerCount<CoinsPicked>(), 4u);
    EXPECT_EQ(bus->HandlerCount<WaveStarted>(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SignalBusTest, UndeclaredSignalIsAnErrorLineAndCallsNothing) {
    bus->Fire(NeverDeclared{});
    // A refused subscription still returns a connection, one that reports itself as not connected.
    Connection c = bus->Subscribe<NeverDeclared>(purse, &Purse::Refresh);
    bus->Fire(NeverDeclared{});
    EXPECT_FALSE(c.connected());
    EXPECT_TRUE(journal.empty());
    // Each of the three attempts logs its own line; the repeated Fire is not folded into the
    // first.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Signal 'di_bus_test::NeverDeclared' was fired but never declared",
                  "Signal 'di_bus_test::NeverDeclared' was subscribed to but never declared",
                  "Signal 'di_bus_test::NeverDeclared' was fired but never declared",
              }));
    EXPECT_FALSE(bus->IsDeclared<NeverDeclared>());
    EXPECT_TRUE(bus->IsDeclared<CoinsPicked>());
}

TEST_F(SignalBusTest, ADestroyedSubscriberIsNeverCalledAgain) {
    Label& gone = AddLabel("gone");
    AddLabel("stays");
    bus->Subscribe(gone, &Label::OnCoins);
    bus->Subscribe(*scene.Find("stays")->GetComponent<Label>(), &Label::OnCoins);
    auto plain = std::make_unique<Purse>();
    plain->journal = &journal;
    bus->Subscribe(*plain, &Purse::OnCoins);

    Destroy(gone.gameObject());
    // A plain object is gone at once, whereas Destroy only files a request. The next Fire
    // therefore reaches "gone" but not this purse.
    plain.reset();
    bus->Fire(CoinsPicked{1});  // the request is not carried out before the end of the frame
    EXPECT_EQ(journal, (Journal{"gone 1", "stays 1"}));
    journal.clear();
    Frames(1);
    bus->Fire(CoinsPicked{2});
    EXPECT_EQ(journal, (Journal{"stays 2"}));
    // Of three subscriptions only "stays" is left; dead subscribers don't count, though nobody
    // unsubscribed them.
    EXPECT_EQ(bus->HandlerCount<CoinsPicked>(), 1u);
}

TEST_F(SignalBusTest, SubscriberWhoseDestroyedHookRanIsSkippedInTheSameFlush) {
    // Both go in one flush: the label first, then a component whose destroyed hook fires.
    // The label's memory is still there, so only its destroyed state can keep it from a call.
    Label& label = AddLabel("label");
    bus->Subscribe(label, &Label::OnCoins);
    GameObject& speaker = scene.CreateObject("speaker");
    speaker.AddComponent<LastWords>().bus = bus.get();
    // The order of these two requests matters: were the speaker destroyed first, the label would
    // still be alive when the 7 is fired, and its call would be correct.
    Destroy(label.gameObject());
    Destroy(speaker);
    Frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SignalBusTest, EveryWayOfLeavingStopsTheCalls) {
    struct Case {
        const char* name;
        // The parameters cover what every way of leaving may need; each row uses only its own.
        void (*leave)(SignalBus& bus, Purse& purse, Connection& c, std::unique_ptr<ScopedConnection>& scoped);
    };
    const Case cases[] = {
        {"by instance and method",
         [](SignalBus& b, Purse& p, Connection&, auto&) { b.Unsubscribe(p, &Purse::OnCoins); }},
        {"by connection", [](SignalBus&, Purse&, Connection& c, auto&) { c.Disconnect(); }},
        {"by connection on the bus", [](SignalBus& b, Purse&, Connection& c, auto&) { b.Unsubscribe(c); }},
        {"by instance", [](SignalBus& b, Purse& p, Connection&, auto&) { b.UnsubscribeAll(p); }},
        {"scoped connection goes", [](SignalBus&, Purse&, Connection&, auto& scoped) { scoped.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own bus and purse, so nothing one way leaves behind can affect the
        // next.
        SignalBus b;
        b.Declare<CoinsPicked>();
        Purse p;
        p.journal = &journal;
        Connection connection = b.Subscribe(p, &Purse::OnCoins);
        // Refers to the same subscription as connection, so dropping it makes connection report
        // itself as disconnected. In the other rows it goes at the end of the pass, after the
        // subscription has already ended.
        auto scoped = std::make_unique<ScopedConnection>(connection);
        b.Subscribe<CoinsPicked>(purse, &Purse::Refresh);  // a bystander that must stay
        journal.clear();
        c.leave(b, p, connection, scoped);
        b.Fire(CoinsPicked{3});
        // Without the bystander, a way of leaving that emptied the whole list would pass
        // unnoticed.
        EXPECT_EQ(journal, (Journal{"purse refresh"}));
        EXPECT_FALSE(connection.connected());
        EXPECT_EQ(b.HandlerCount<CoinsPicked>(), 1u);
    }
}

TEST_F(SignalBusTest, SameInstanceAndMethodTwiceIsOneHandler) {
    Connection a = bus->Subscribe(purse, &Purse::OnCoins);
    // Adds no handler and returns a connection to the existing one, which is why disconnecting b
    // also ends a.
    Connection b = bus->Subscribe(purse, &Purse::OnCoins);
    bus->Subscribe<CoinsPicked>(purse, &Purse::Refresh);  // another method of the same instance counts apart
    bus->Fire(CoinsPicked{4});
    EXPECT_EQ(journal, (Journal{"purse 4", "purse refresh"}));
    b.Disconnect();
    EXPECT_FALSE(a.connected());
}

TEST_F(SignalBusTest, HandlersMayChangeTheListInsideAFire) {
    // The first handler unsubscribes the third and subscribes a fourth; it also fires another
    // signal, whose handlers run inside it.
    Purse late;
    late.journal = &journal;
    Label& third = AddLabel("third");
    bus->Subscribe<WaveStarted>(purse, &Purse::Refresh);
    // Subscribed first because it has to change the list before the later handlers get their turn.
    bus->Subscribe<CoinsPicked>(purse, [&](Purse&, const CoinsPicked&) {
        journal.push_back("first");
        bus->Unsubscribe(third, &Label::OnCoins);
        // On the second Fire this pair is already subscribed and stays one handler, so "purse 1"
        // appears once there.
        bus->Subscribe(late, &Purse::OnCoins);
        bus->Fire(WaveStarted{});
    });
    // Two lambdas on the same instance are separate handlers, unlike the same method given twice.
    bus->Subscribe<CoinsPicked>(purse, [&](Purse&, const CoinsPicked&) { journal.push_back("second"); });
    bus->Subscribe(third, &Label::OnCoins);

    bus->Fire(CoinsPicked{1});
    // A removal takes effect within the running Fire, so "third" is skipped, while an addition
    // waits for the next Fire. The nested signal finishes before "second".
    EXPECT_EQ(journal, (Journal{"first", "purse refresh", "second"}));
    journal.clear();
    bus->Fire(CoinsPicked{1});
    EXPECT_EQ(journal, (Journal{"first", "purse refresh", "second", "purse 1"}));
}

TEST_F(SignalBusTest, BusDestroyedByAHandlerEndsTheFire) {
    bus->Subscribe<CoinsPicked>(purse, [&](Purse&, const CoinsPicked&) {
        journal.push_back("first");
        // The bus goes while its own Fire is still on the stack; Fire must then return without
        // calling the two handlers left or touching the bus again.
        bus.reset();
    });
    bus->Subscribe<CoinsPicked>(purse, &Purse::Refresh);
    Connection c = bus->Subscribe(purse, &Purse::OnCoins);
    bus->Fire(CoinsPicked{1});
    EXPECT_EQ(journal, (Journal{"first"}));
    EXPECT_FALSE(c.connected());
    c.Disconnect();  // harmless without its bus
}

}  // namespace di_bus_test
