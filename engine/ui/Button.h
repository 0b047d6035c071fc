#pragma once
// A button: while interactable, a press runs its click listeners in the order they were added.
// Listeners come two ways: calls configured in content (an object and the name of a method
// handled by one of its components' message tables), and listeners added in code. A listener
// added with an owner is dropped once the owner is gone.
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// The click listeners: an engine event under the names buttons use.
class ClickEvent {
   public:
    Connection AddListener(std::function<void()> listener) { return event_.Connect(std::move(listener)); }
    Connection AddListener(Object& owner, std::function<void()> listener) {
        return event_.Connect(&owner, std::move(listener));
    }
    template <std::derived_from<Object> C>
    Connection AddListener(C* target, void (C::*method)()) {
        return event_.Connect(target, method);
    }
    void RemoveAllListeners() { event_.Clear(); }
    std::size_t ListenerCount() const { return event_.Count(); }

   private:
    friend class Button;  // a press is the button's alone
    void Invoke() { event_.Raise(); }
    Event<ClickEvent> event_;
};

// A configured call: `method` is sent to `target` by name, with `argument` as its text
// argument when one is given (a handler without an argument ignores it).
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    std::string argument;
    void Describe(Fields& f);
};

class Button : public Component {
   public:
    bool interactable = true;
    std::vector<PersistentCall> calls;  // configured in content, run before the code listeners
    ClickEvent onClick;

    // A press, as the pointer would make it: ignored while not interactable or not active.
    void Click();
    void Describe(Fields& f) override;
};

}  // namespace engine
