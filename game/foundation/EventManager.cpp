/*
 * Routes named events to listeners through the dictionary of the one registered bus. The static
 * calls all go through instance, which is set by OnCreate or, if a listener comes first, by a
 * search in StartListening. Without a bus, triggering and unsubscribing do nothing, while
 * subscribing logs an error.
 */
#include "game/foundation/EventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

engine::Ref<EventManager> EventManager::instance;

void EventManager::OnCreate() {
    if (!instance) {
        instance = this;
        if (auto* world = engine::World::CurrentOrNull()) world->DontDestroyOnLoad(gameObject());
    } else if (instance.Get() != this) {
        engine::Destroy(gameObject());
    }
    // Otherwise a listener's search found this bus before its own creation: it stays
    // registered but is not kept across loads.
}

void EventManager::OnDestroy() {
    // A duplicate destroyed by OnCreate also gets here and must not unregister the real bus.
    if (instance.Get() == this) instance = nullptr;
}

const MyEvent* EventManager::Find(std::string_view eventName) const {
    auto it = eventDictionary.find(eventName);
    return it == eventDictionary.end() ? nullptr : &it->second;
}

void EventManager::StartListening(std::string_view eventName, const Listener& listener) {
    if (!instance) {
        if (auto* world = engine::World::CurrentOrNull()) instance = world->FindObjectOfType<EventManager>();
        if (!instance) {
            engine::Log::Error("Have no event manager on scene");
            return;
        }
    }
    auto& dictionary = instance->eventDictionary;
    auto it = dictionary.find(eventName);
    // The key string is built only for a name not seen before; lookups work on the view.
    if (it == dictionary.end()) it = dictionary.emplace(std::string(eventName), MyEvent{}).first;
    it->second.AddListener(listener);
}

void EventManager::StopListening(std::string_view eventName, const Listener& listener) {
    if (!instance) return;
    auto& dictionary = instance->eventDictionary;
    if (auto it = dictionary.find(eventName); it != dictionary.end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(std::string_view eventName, EventObject obj, const std::string* param) {
    if (!instance) return;
    auto& dictionary = instance->eventDictionary;
    if (auto it = dictionary.find(eventName); it != dictionary.end()) {
        // A listener may subscribe to a new name during this call: growing an unordered_map moves
        // no elements, so the event being invoked stays in place.
        it->second.Invoke(obj, param);
    }
}

}  // namespace game
