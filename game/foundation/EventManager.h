#pragma once
// The event bus: a component, but every operation is class-level so callers need no
// reference to it. One bus is registered at a time; the first one keeps its object across
// scene loads and later ones remove their own objects.
//
//   EventManager::StartListening(EventNames::UnitDie, this, &DefendPoint::UnitDie);   // OnEnable
//   EventManager::StopListening(EventNames::UnitDie, this, &DefendPoint::UnitDie);    // OnDisable
//   EventManager::TriggerEvent(EventNames::UnitDie, gameObject());
//   EventManager::TriggerEvent(EventNames::GamePaused, nullptr, "True");
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "game/foundation/MyEvent.h"
#include "game/foundation/Tags.h"

namespace game {

class EventManager : public engine::Component {
   public:
    static engine::Ref<EventManager> instance;

    static void StartListening(std::string_view eventName, const Listener& listener);
    static void StopListening(std::string_view eventName, const Listener& listener);
    template <class C, class H>
    static void StartListening(std::string_view eventName, C* target, EventHandler<H> handler) {
        StartListening(eventName, Listener(target, handler));
    }
    template <class C, class H>
    static void StopListening(std::string_view eventName, C* target, EventHandler<H> handler) {
        StopListening(eventName, Listener(target, handler));
    }

    // `param` null means the event carries no text.
    static void TriggerEvent(std::string_view eventName, EventObject obj = {}, const std::string* param = nullptr);
    static void TriggerEvent(std::string_view eventName, EventObject obj, const std::string& param) {
        TriggerEvent(eventName, obj, &param);
    }
    static void TriggerEvent(std::string_view eventName, EventObject obj, const char* param) {
        const std::string text(param);
        TriggerEvent(eventName, obj, &text);
    }

    void OnCreate() override;
    void OnDestroy() override;

    // Names are compared ordinally; an entry stays once made, also when emptied.
    const MyEvent* Find(std::string_view eventName) const;

   private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, MyEvent, NameHash, std::equal_to<>> eventDictionary;
};

}  // namespace game
