/*
 * Exercises calls by name. Components register their methods in a static Messages table,
 * SendMessage offers a name and an optional argument to the components of one object, and Invoke
 * calls a name on one component after a delay. Failures show up as error lines in the fixture's
 * log, which the tests read next to the counters kept by the receivers.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace engine;

namespace {

class MessageTest : public testing_support::WorldTest {};

struct Hurt : Component {
    int calls = 0;
    float last = 0;
    void OnDamage() { ++calls; }
    void AddDamage(float d) { last = d; }
    void Reload() { ++calls; }
    // The string is what senders must spell exactly; renaming the method alone does not change it.
    static void Messages(MessageTable& m) {
        m.On("OnDamage", &Hurt::OnDamage);
        m.On("AddDamage", &Hurt::AddDamage);
        m.On("Reload", &Hurt::Reload);
    }
};
// Inherits its base's table and adds one.
struct LoudHurt : Hurt {
    int shouts = 0;
    void Shout() { ++shouts; }
    static void Messages(MessageTable& m) {
        // This Messages hides the base's, so the base's entries have to be added by hand;
        // otherwise b would miss OnDamage and AddDamage.
        Hurt::Messages(m);
        m.On("Shout", &LoudHurt::Shout);
    }
};
struct Deaf : Component {};

TEST_F(MessageTest, DeliveredToEveryComponentThatHandlesIt) {
    GameObject& go = scene.CreateObject("Unit");
    auto& a = go.AddComponent<Hurt>();
    auto& b = go.AddComponent<LoudHurt>();
    // A component without a handler is passed over silently as long as another one on the object
    // takes the message.
    go.AddComponent<Deaf>();
    go.SendMessage("OnDamage");
    go.SendMessage("Shout");
    go.SendMessage("AddDamage", 12.5f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(b.shouts, 1);
    EXPECT_FLOAT_EQ(a.last, 12.5f);
    EXPECT_FLOAT_EQ(b.last, 12.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageTest, NamesAreCaseSensitiveAndAMissingReceiverIsReported) {
    GameObject& go = scene.CreateObject("Unit");
    auto& a = go.AddComponent<Hurt>();
    go.SendMessage("ondamage");
    EXPECT_EQ(a.calls, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage ondamage has no receiver on 'Unit'"));
    log.Clear();
    go.SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageTest, WrongArgumentTypeIsReportedNotCalled) {
    GameObject& go = scene.CreateObject("Unit");
    auto& a = go.AddComponent<Hurt>();
    // The text is not converted to a float: the handler is skipped and last keeps its 0.
    go.SendMessage("AddDamage", std::string("ten"));
    EXPECT_FLOAT_EQ(a.last, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Message 'AddDamage' was sent with an argument of the wrong type"));
}

TEST_F(MessageTest, InvokeCallsByNameAfterGameTimeDelay) {
    auto& a = scene.CreateObject("Unit").AddComponent<Hurt>();
    a.Invoke("Reload", 2);
    EXPECT_TRUE(a.IsInvoking("Reload"));
    Seconds(1.98);
    EXPECT_EQ(a.calls, 0);
    // 1.98 + 0.04 = 2.02 passes the delay of 2; the call happens once and is then no longer
    // pending.
    Seconds(0.04);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.IsInvoking("Reload"));
    a.Invoke("Reload", 1);
    a.CancelInvoke("Reload");
    Seconds(2);
    EXPECT_EQ(a.calls, 1);
}

TEST_F(MessageTest, InvokeOfAnUnknownMethodLogs) {
    auto& a = scene.CreateObject("Unit").AddComponent<Hurt>();
    a.Invoke("Missing", 0);
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoke: no method 'Missing' on 'Unit'"));
}

}  // namespace
