#pragma once
// The settings panel's sound and music switches. Each switch is a pair of pictures: the "on"
// one shows while the switch is on. Flipping a switch writes the settings file at once and
// sets the volumes (on is 1, off is 0).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class MessageTable;
}

namespace game {

class VolumeControl final : public engine::Component {
   public:
    engine::Ref<engine::GameObject> musicOn, musicOff, soundOn, soundOff;

    bool Sound() const;
    void SetSound(bool on);
    bool Music() const;
    void SetMusic(bool on);

    void ChangeSound();
    void ChangeMusic();

    void Describe(engine::Fields& f) override;
    void OnStart() override;
    static void Messages(engine::MessageTable& m);

   private:
    void Apply();
};

}  // namespace game
