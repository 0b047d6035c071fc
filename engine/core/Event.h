#pragma once
// A typed event one object offers to others (OnHit, OnDie, ...):
//
//   class DamageTaker : public Component {
//      public:
//       Event<DamageTaker> OnHit;                  // only a DamageTaker raises it
//   };
//   auto c = taker.OnHit.Connect(this, &HealthBar::Flash);
//   OnHit.Raise();                                  // inside DamageTaker
//
// What it assumes and why:
//  - The owner alone raises and clears (Owner is the event's friend): a listener cannot fake a
//    hit or drop the others' handlers. Anyone may connect and disconnect.
//  - A handler is bound to an engine Object (a method of it, or a callable that lives as long
//    as it) or unbound (lives until its connection is cut). A bound handler is never called
//    once its target is gone, nor once a component's destroyed hook has run: its memory stays
//    until the end of that flush, so a Ref to it still reads set. Dead entries are dropped at
//    the next raise.
//  - Connect gives a Connection; a ScopedConnection cuts itself when it goes. Both name the
//    handler list by Ref, so they stay safe to keep and to cut after the event is gone.
//  - Handlers run in connection order. One connected or disconnected while a raise is under
//    way takes effect from the next raise (a raise nested in a handler counts as a next one).
//  - A raise copies and allocates nothing: entries are only marked while raises are under way
//    and swept after the outermost one. An event nobody ever connected to holds no list, so
//    raising it costs one test.
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {

// A callable a handler can be made of (a member function pointer goes with its target).
template <class F, class... Args>
concept EventCallable =
    !std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<std::decay_t<F>&, Args...>;

template <class... Args>
class EventHandlers final : public ConnectionSource {
   public:
    // Takes what it needs from `method` before it calls: the handler may grow the list, which
    // moves the entries.
    using Thunk = void (*)(void* self, const MethodKey& method, Args... args);

    template <class C, class M>
    static void CallMethod(void* self, const MethodKey& method, Args... args) {
        (static_cast<C*>(self)->*method.Get<M>())(std::forward<Args>(args)...);
    }
    template <class F>
    static void CallFunctor(void* self, const MethodKey&, Args... args) {
        (*static_cast<F*>(self))(std::forward<Args>(args)...);
    }

    // A callable lives on the heap, so it stays put while the list grows during its own call.
    struct Functor {
        void (*destroy)(void*) = nullptr;
        void operator()(void* p) const { destroy(p); }
    };
    using OwnedFunctor = std::unique_ptr<void, Functor>;
    template <class F>
    static OwnedFunctor Own(F&& f) {
        using Stored = std::decay_t<F>;
        return OwnedFunctor(new Stored(std::forward<F>(f)), Functor{[](void* p) { delete static_cast<Stored*>(p); }});
    }

    Connection Add(const Object* target, const Component* component, void* self, MethodKey method, Thunk thunk,
                   OwnedFunctor functor) {
        Entry e;
        e.id = ++lastId_;
        e.bound = target != nullptr;
        e.target = Ref<Object>(const_cast<Object*>(target));
        e.component = component;
        e.thunk = thunk;
        e.self = self;
        e.method = method;
        e.functor = std::move(functor);
        entries_.push_back(std::move(e));
        return MakeConnection(lastId_);
    }

    void Raise(Args... args) {
        RaiseScope scope(*this);
        const std::uint64_t raise = scope.raise;
        // Entries connected from here on wait for the next raise.
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (e.until < raise) continue;  // cut before this raise began
            if (e.bound && !Live(e)) {
                Drop(e, 0);
                continue;
            }
            e.thunk(e.self, e.method, args...);
            if (!scope.handlers) return;  // the event went with its owner inside the handler
        }
    }

    void DropBoundTo(const Object* target) {
        if (!target) return;
        for (Entry& e : entries_)
            if (e.bound && e.until == kConnected && e.target.Get() == target) Drop(e, raises_);
        SweepIfIdle();
    }
    void DropAll() {
        for (Entry& e : entries_)
            if (e.until == kConnected) Drop(e, raises_);
        SweepIfIdle();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries_)
            if (e.until == kConnected && (!e.bound || Live(e))) ++n;
        return n;
    }

   private:
    static constexpr std::uint64_t kConnected = std::numeric_limits<std::uint64_t>::max();

    struct Entry {
        std::uint64_t id = 0;
        // The last raise that still calls it: a cut entry stays in the list for the raises
        // already under way and is swept after them.
        std::uint64_t until = kConnected;
        Ref<Object> target;
        bool bound = false;
        const Component* component = nullptr;  // the target when it is a component
        Thunk thunk = nullptr;
        void* self = nullptr;  // the target as the method's class, or the callable
        MethodKey method;
        OwnedFunctor functor;
    };

    // Counts the raises under way and sweeps after the outermost one, also when a handler
    // throws (the inventory's argument errors do); leaves everything alone when a handler took
    // the event away.
    struct RaiseScope {
        Ref<EventHandlers> handlers;
        std::uint64_t raise;
        explicit RaiseScope(EventHandlers& h) : handlers(&h), raise(++h.raises_) { ++h.raising_; }
        ~RaiseScope() {
            if (EventHandlers* h = handlers.Get(); h && --h->raising_ == 0) h->Sweep();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
    };

    static bool Live(const Entry& e) { return e.target.Get() && !(e.component && e.component->destroyed()); }

    void Drop(Entry& e, std::uint64_t until) {
        e.until = until;
        dirty_ = true;
    }
    void SweepIfIdle() {
        if (raising_ == 0) Sweep();
    }
    void Sweep() {
        if (!dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.until != kConnected; });
        dirty_ = false;
    }

    bool Holds(std::uint64_t id) const override {
        for (const Entry& e : entries_)
            if (e.id == id) return e.until == kConnected && (!e.bound || Live(e));
        return false;
    }
    void Cut(std::uint64_t id) override {
        for (Entry& e : entries_) {
            if (e.id != id || e.until != kConnected) continue;
            Drop(e, raises_);
            SweepIfIdle();
            return;
        }
    }

    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    std::uint64_t raises_ = 0;  // raises begun so far; numbers them
    int raising_ = 0;           // raises under way
    bool dirty_ = false;
};

}  // namespace detail

template <class Owner, class... Args>
class Event {
    using Handlers = detail::EventHandlers<Args...>;

   public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A method of `target` (or of one of its bases); cut when `target` goes.
    template <class C, class B>
    Connection Connect(C* target, void (B::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, C> && std::is_convertible_v<C*, B*>,
                      "the target is an engine Object with that method");
        assert(target && method);
        if (!target || !method) return {};
        using M = void (B::*)(Args...);
        return List().Add(target, AsComponent(target), static_cast<B*>(target), MethodKey::Of(method),
                          &Handlers::template CallMethod<B, M>, {});
    }
    // A callable that lives as long as `target`.
    template <std::derived_from<Object> T, detail::EventCallable<Args...> F>
    Connection Connect(T* target, F&& handler) {
        assert(target);
        if (!target) return {};
        auto functor = Handlers::Own(std::forward<F>(handler));
        void* self = functor.get();
        return List().Add(target, AsComponent(target), self, {}, &Handlers::template CallFunctor<std::decay_t<F>>,
                          std::move(functor));
    }
    // A callable bound to nothing: it lives until its connection is cut.
    template <detail::EventCallable<Args...> F>
    Connection Connect(F&& handler) {
        auto functor = Handlers::Own(std::forward<F>(handler));
        void* self = functor.get();
        return List().Add(nullptr, nullptr, self, {}, &Handlers::template CallFunctor<std::decay_t<F>>,
                          std::move(functor));
    }

    // Every handler bound to `target`.
    void Disconnect(const Object* target) {
        if (handlers_) handlers_->DropBoundTo(target);
    }
    // Handlers the next raise would call.
    std::size_t Count() const { return handlers_ ? handlers_->Count() : 0; }

   private:
    friend Owner;

    void Raise(Args... args) {
        if (handlers_) handlers_->Raise(std::forward<Args>(args)...);
    }
    void Clear() {
        if (handlers_) handlers_->DropAll();
    }

    Handlers& List() {
        if (!handlers_) handlers_ = std::make_unique<Handlers>();
        return *handlers_;
    }
    template <class T>
    static const Component* AsComponent(const T* target) {
        if constexpr (std::is_base_of_v<Component, T>)
            return target;
        else
            return dynamic_cast<const Component*>(static_cast<const Object*>(target));
    }

    std::unique_ptr<Handlers> handlers_;
};

}  // namespace engine
