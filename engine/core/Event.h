#pragma once
// A typed event a component offers to others (OnHit, OnDie, ...). The event member lives in
// the offering object, so its connections go with it; a handler bound to an Object is
// skipped once its destroyed hook has run and dropped once it is gone. Handlers run in connection order;
// handlers connected or disconnected during an invoke take effect from the next one.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
   public:
    using Token = std::uint64_t;

    // Bound to `target`: dropped when it is destroyed, and by Disconnect(target).
    template <class C>
    Token Connect(C* target, void (C::*method)(Args...)) {
        return Add(target, [target, method](Args... a) { (target->*method)(a...); });
    }
    Token Connect(Object* target, std::function<void(Args...)> handler) { return Add(target, std::move(handler)); }
    // Unbound: lives until disconnected by its token.
    Token Connect(std::function<void(Args...)> handler) { return Add(nullptr, std::move(handler)); }

    void Disconnect(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Disconnect(const Object* target) {
        std::erase_if(handlers_, [target](const Entry& e) { return e.bound && e.target.Get() == target; });
    }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return !e.bound || e.target; }));
    }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = handlers_;
        bool expired = false;
        for (auto& e : snapshot) {
            if (e.bound && !e.target) {
                expired = true;
                continue;
            }
            // Destroyed earlier in this end-of-frame flush: its memory is still there, but it is gone.
            if (auto* c = dynamic_cast<Component*>(e.target.Get()); c && c->destroyed()) continue;
            e.handler(args...);
        }
        if (expired) std::erase_if(handlers_, [](const Entry& e) { return e.bound && !e.target; });
    }

   private:
    struct Entry {
        Token token;
        bool bound;
        Ref<Object> target;
        std::function<void(Args...)> handler;
    };
    Token Add(Object* target, std::function<void(Args...)> handler) {
        Token t = ++next_;
        handlers_.push_back({t, target != nullptr, Ref<Object>(target), std::move(handler)});
        return t;
    }
    std::vector<Entry> handlers_;
    Token next_ = 0;
};

}  // namespace engine
