#pragma once
// Gives an interface button its click sound and announces the press on the event bus as
// "ButtonPressed" (the button's object and its name). With a sound, the press is announced
// once the sound has played, in real time (a paused game does not hold it up), and the button
// on the same object takes no presses meanwhile. Without a sound, or without a sound manager,
// the press is announced at once. A handler that goes before its sound has played drops the
// press; one that is switched off meanwhile drops it too, and its button takes presses again.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class MessageTable;
}

namespace game {

class ButtonHandler final : public engine::Component {
   public:
    engine::Ref<engine::AudioClip> audioClip;

    // Bound to the button's click with the button's name as the argument.
    void ButtonPressed(const std::string& buttonName);

    void Describe(engine::Fields& f) override;
    static void Messages(engine::MessageTable& m);

   private:
    engine::Routine PressAfterSound(std::string buttonName);
};

}  // namespace game
