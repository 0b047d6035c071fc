#pragma once
// The container's typed signals. A signal is a plain struct; the bus knows the signals that
// were declared and, for each one, its handlers in subscription order. Fire runs them all
// inside the call, on the main thread.
//
// What it assumes and why:
//  - A handler is a member function of one instance, an engine Object (a component, an asset
//    or a class the container made). The bus holds the instance as a Ref and drops a handler
//    whose instance is gone or whose destroyed hook has run, so nothing that went with its
//    scene is ever called, even from another component's destroyed hook in the same flush.
//  - The container can subscribe a class rather than an instance: its single instance is
//    taken from the container at each fire (and made then if it does not exist yet).
//  - Handlers may fire, subscribe and unsubscribe inside a fire. A handler subscribed during a
//    fire is first called by the next fire; one unsubscribed is not called again, not even
//    later in the same fire.
//  - The same instance and method subscribed twice stay one handler, in its first place.
//  - Firing or subscribing to a signal that was never declared is a wiring mistake: one
//    clear error line, nothing is called.
//
//   bus.Declare<CoinsPicked>();
//   bus.Subscribe(purse, &Purse::OnCoinsPicked);              // void OnCoinsPicked(const CoinsPicked&)
//   bus.Subscribe<CoinsPicked>(label, &Label::Refresh);       // void Refresh()
//   bus.Fire(CoinsPicked{5});
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"
#include "engine/di/TypeName.h"

namespace engine::di {

class SignalBus;
class Container;

// Subscriptions give the engine's connections: Disconnect removes one, harmless once the
// handler or its bus is gone; a ScopedConnection removes it when it goes.
using engine::Connection;
using engine::ScopedConnection;

namespace detail {
template <class T>
concept EngineObject = std::is_base_of_v<Object, T>;
// A callable, not a member function pointer, that takes (instance, signal).
template <class F, class T, class S>
concept HandlerOf = !std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, T&, const S&>;
}  // namespace detail

class SignalBus final : public ConnectionSource {
   public:
    SignalBus() = default;
    ~SignalBus() override;

    // Declaring again changes nothing.
    template <class S>
    void Declare() {
        DeclareChannel(typeid(S), TypeName<S>());
    }
    template <class S>
    bool IsDeclared() const {
        return channels_.count(typeid(S)) != 0;
    }

    // Runs every handler of S, in subscription order, before it returns.
    template <class S>
    void Fire(const S& signal) {
        FireChannel(typeid(S), TypeName<S>(), &signal);
    }

    // A method that takes the signal: void Handler(const S&).
    template <class S, detail::EngineObject T, class C>
    Connection Subscribe(T& instance, void (C::*method)(const S&)) {
        C* self = &instance;
        auto call = [self, method](const void* s) { (self->*method)(*static_cast<const S*>(s)); };
        return AddHandler(typeid(S), TypeName<S>(), TargetHandler(instance, MethodKey::Of(method), call));
    }
    // A method that only needs to know the signal came: void Handler(). Name S explicitly.
    template <class S, detail::EngineObject T, class C>
    Connection Subscribe(T& instance, void (C::*method)()) {
        C* self = &instance;
        auto call = [self, method](const void*) { (self->*method)(); };
        return AddHandler(typeid(S), TypeName<S>(), TargetHandler(instance, MethodKey::Of(method), call));
    }
    // Anything callable as f(instance, signal); lives as long as the instance. Name S explicitly.
    template <class S, detail::EngineObject T, detail::HandlerOf<T, S> F>
    Connection Subscribe(T& instance, F handler) {
        T* self = &instance;
        auto call = [self, handler = std::move(handler)](const void* s) mutable {
            handler(*self, *static_cast<const S*>(s));
        };
        return AddHandler(typeid(S), TypeName<S>(), TargetHandler(instance, {}, std::move(call)));
    }

    template <class S, detail::EngineObject T, class C>
    void Unsubscribe(T& instance, void (C::*method)(const S&)) {
        RemoveMatching(typeid(S), instance, MethodKey::Of(method));
    }
    template <class S, detail::EngineObject T, class C>
    void Unsubscribe(T& instance, void (C::*method)()) {
        RemoveMatching(typeid(S), instance, MethodKey::Of(method));
    }
    void Unsubscribe(const Connection& connection);
    // Every handler of every signal bound to `target`.
    void UnsubscribeAll(const Object& target);

    // Handlers that the next fire would call (instances still there); 0 when not declared.
    template <class S>
    std::size_t HandlerCount() const {
        return CountLive(typeid(S));
    }

   private:
    friend class Container;

    struct Handler {
        std::uint64_t id = 0;
        bool hasTarget = false;  // false: the container hands out the instance at each fire
        Ref<Object> target;
        const Component* component = nullptr;  // the target when it is a component
        MethodKey key;
        std::function<void(const void*)> call;
        bool removed = false;
    };
    struct Channel {
        std::string_view name;
        std::vector<std::unique_ptr<Handler>> handlers;
        int firing = 0;  // nested fires of this signal under way
        bool dirty = false;
    };

    template <class T, class F>
    static Handler TargetHandler(T& instance, MethodKey key, F call) {
        Handler h;
        h.hasTarget = true;
        h.target = Ref<Object>(static_cast<Object*>(&instance));
        if constexpr (std::is_base_of_v<Component, T>) h.component = &instance;
        h.key = key;
        h.call = std::move(call);
        return h;
    }

    void DeclareChannel(std::type_index type, std::string_view name);
    void FireChannel(std::type_index type, std::string_view name, const void* signal);
    Connection AddHandler(std::type_index type, std::string_view name, Handler handler);
    void RemoveMatching(std::type_index type, const Object& target, const MethodKey& key);
    void Remove(std::uint64_t id);
    bool Has(std::uint64_t id) const;
    bool Holds(std::uint64_t id) const override { return Has(id); }
    void Cut(std::uint64_t id) override { Remove(id); }
    std::size_t CountLive(std::type_index type) const;
    static bool Alive(const Handler& h);
    static void MarkRemoved(Channel& channel, Handler& h);
    static void Compact(Channel& channel);

    std::unordered_map<std::type_index, Channel> channels_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine::di
