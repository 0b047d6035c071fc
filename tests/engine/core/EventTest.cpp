#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

class EventTest : public testing_support::WorldTest {};

struct Listener : Component {
    std::vector<int> heard;
    void OnHit(int v) { heard.push_back(v); }
};

TEST_F(EventTest, HandlersRunInOrderAndGoWithTheirTarget) {
    Event<int> onHit;
    auto& a = scene.CreateObject("A").AddComponent<Listener>();
    auto& b = scene.CreateObject("B").AddComponent<Listener>();
    std::vector<int> order;
    onHit.Connect(&a, &Listener::OnHit);
    onHit.Connect(&b, &Listener::OnHit);
    onHit.Connect([&](int v) { order.push_back(v); });
    onHit.Invoke(3);
    EXPECT_EQ(a.heard, (std::vector<int>{3}));
    EXPECT_EQ(b.heard, (std::vector<int>{3}));
    Ref<Listener> bRef = &b;
    Destroy(b.gameObject());
    Frames(1);
    ASSERT_FALSE(bRef);
    onHit.Invoke(4);  // must not reach the destroyed listener
    EXPECT_EQ(a.heard, (std::vector<int>{3, 4}));
    EXPECT_EQ(onHit.Count(), 2u);
    EXPECT_EQ(order, (std::vector<int>{3, 4}));
}

TEST_F(EventTest, DisconnectByTargetDropsEveryHandlerOfIt) {
    Event<int> onHit;
    auto& a = scene.CreateObject("A").AddComponent<Listener>();
    onHit.Connect(&a, &Listener::OnHit);
    onHit.Connect(&a, [&](int v) { a.heard.push_back(-v); });
    auto token = onHit.Connect([](int) {});
    onHit.Disconnect(&a);
    onHit.Invoke(1);
    EXPECT_TRUE(a.heard.empty());
    EXPECT_EQ(onHit.Count(), 1u);
    onHit.Disconnect(token);
    EXPECT_EQ(onHit.Count(), 0u);
}

TEST_F(EventTest, ChangesDuringAnInvokeTakeEffectFromTheNextOne) {
    Event<> onDie;
    int first = 0, second = 0, late = 0;
    Event<>::Token secondToken = 0;
    onDie.Connect([&] {
        ++first;
        onDie.Disconnect(secondToken);
        onDie.Connect([&] { ++late; });
    });
    secondToken = onDie.Connect([&] { ++second; });
    onDie.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(late, 0);
    onDie.Invoke();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(late, 1);
}

}  // namespace

namespace {

struct Offerer : engine::Component {
    engine::Event<int> onGone;
    void OnDestroy() override { onGone.Invoke(1); }
};

TEST_F(EventTest, AListenerDestroyedEarlierInTheSameFlushIsNotCalled) {
    auto& listener = scene.CreateObject("L").AddComponent<Listener>();
    auto& offerer = scene.CreateObject("O").AddComponent<Offerer>();
    offerer.onGone.Connect(&listener, &Listener::OnHit);
    bool calledAfterDestroy = false;
    offerer.onGone.Connect(&listener, [&](int) { calledAfterDestroy = listener.destroyed(); });
    Destroy(listener.gameObject());
    Destroy(offerer.gameObject());
    Frames(1);
    EXPECT_FALSE(calledAfterDestroy);
}

}  // namespace
