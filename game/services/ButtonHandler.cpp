/*
 * Takes a press by message and sends it down one of two paths that end in the same event: straight
 * to the event bus, or through a routine that plays the clip and waits for it first.
 */
#include "game/services/ButtonHandler.h"

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventManager.h"
#include "game/services/AudioManager.h"

namespace game {

void ButtonHandler::Describe(engine::Fields& f) { f("audioClip", audioClip); }

void ButtonHandler::Messages(engine::MessageTable& m) { m.On("ButtonPressed", &ButtonHandler::ButtonPressed); }

void ButtonHandler::ButtonPressed(const std::string& buttonName) {
    if (audioClip && AudioManager::instance) {
        StartRoutine(PressAfterSound(buttonName));
        return;
    }
    EventManager::TriggerEvent(EventNames::ButtonPressed, &gameObject(), buttonName);
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle by the time the wait is over.
engine::Routine ButtonHandler::PressAfterSound(std::string buttonName) {
    // Takes presses again on every way out, also when the wait is cut short.
    struct Blocked {
        engine::Ref<engine::Button> button;
        ~Blocked() {
            if (engine::Button* b = button.Get()) b->interactable = true;
        }
    } blocked{GetComponent<engine::Button>()};
    if (blocked.button) blocked.button->interactable = false;
    const engine::Ref<engine::AudioClip> clip = audioClip;
    AudioManager::instance->PlaySound(*clip);
    co_await engine::RealSeconds(clip->length());
    // The guard above still exists here, so the button becomes pressable only once this call has
    // returned.
    EventManager::TriggerEvent(EventNames::ButtonPressed, &gameObject(), buttonName);
}

}  // namespace game
