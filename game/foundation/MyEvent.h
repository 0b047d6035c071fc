#pragma once
// One event name's listeners. A listener is a (target, member function) pair, so a listener
// made afresh for the same component and handler is the same listener: a component can
// register in OnEnable and unregister in OnDisable without keeping anything around.
//
// Every event carries a scene object (may be empty) and a text parameter (may be null; a
// null pointer means "no value", which differs from the empty string).
//
// The list is shared copy-on-write: a raise holds the list it started with, so listeners
// added or removed by a handler take effect from the next raise, and a raise in the steady
// state neither allocates nor copies.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"

namespace game {

// Handlers look like: void UnitDie(engine::Ref<engine::GameObject> obj, const std::string* param);
using EventObject = engine::Ref<engine::GameObject>;
template <class C>
using EventHandler = void (C::*)(EventObject obj, const std::string* param);

class Listener {
   public:
    template <class C, class H>
    requires std::is_base_of_v<engine::Object, C> && std::is_base_of_v<H, C> Listener(C* target,
                                                                                      EventHandler<H> handler)
        : target_(target),
          self_(static_cast<H*>(target)),
          isComponent_(std::is_base_of_v<engine::Component, C>),
          handler_(engine::MethodKey::Of(handler)) {
        invoke_ = [](const Listener& l, EventObject obj, const std::string* param) {
            (static_cast<H*>(l.self_)->*l.handler_.Get<EventHandler<H>>())(obj, param);
        };
    }

    // Same target object and same handler.
    bool Matches(const Listener& other) const {
        return target_.RawSlot() == other.target_.RawSlot() &&
               target_.RawGeneration() == other.target_.RawGeneration() && handler_ == other.handler_;
    }
    // A target that was destroyed without unregistering is skipped, never called; so is a
    // component whose destroyed hook ran while its memory waits for the end of the flush.
    bool Alive() const {
        engine::Object* t = target_.Get();
        return t && !(isComponent_ && static_cast<engine::Component*>(t)->destroyed());
    }
    void operator()(EventObject obj, const std::string* param) const { invoke_(*this, obj, param); }

   private:
    engine::Ref<engine::Object> target_;
    void* self_;
    bool isComponent_;
    engine::MethodKey handler_;
    void (*invoke_)(const Listener&, EventObject, const std::string*);
};

class MyEvent {
   public:
    MyEvent() : listeners_(std::make_shared<std::vector<Listener>>()) {}

    void AddListener(const Listener& listener) { Writable().push_back(listener); }
    // Removes every registration of the listener's (target, handler) pair.
    void RemoveListener(const Listener& listener);
    void Invoke(EventObject obj, const std::string* param) const;
    std::size_t Count() const { return listeners_->size(); }

   private:
    std::vector<Listener>& Writable();
    std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace game
