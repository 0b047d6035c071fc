/*
 * Keeps the two switches without any state of their own: whether a switch is on is read from its
 * "on" picture. OnStart sets the pictures from DataManager's configs; ChangeSound and ChangeMusic
 * flip one pair, and Apply then carries both states to the configs, the file and AudioManager.
 */
#include "game/services/VolumeControl.h"

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "game/services/AudioManager.h"
#include "game/services/DataManager.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool value) {
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
}

}  // namespace

void VolumeControl::Describe(engine::Fields& f) {
    f("musicOn", musicOn);
    f("musicOff", musicOff);
    f("soundOn", soundOn);
    f("soundOff", soundOff);
}

void VolumeControl::Messages(engine::MessageTable& m) {
    m.On("ChangeSound", &VolumeControl::ChangeSound);
    m.On("ChangeMusic", &VolumeControl::ChangeMusic);
}

// Reads the picture's own active flag; an unset picture counts as off.
bool VolumeControl::Sound() const { return soundOn && soundOn->activeSelf(); }
void VolumeControl::SetSound(bool on) { Show(soundOn, soundOff, on); }
bool VolumeControl::Music() const { return musicOn && musicOn->activeSelf(); }
void VolumeControl::SetMusic(bool on) { Show(musicOn, musicOff, on); }

void VolumeControl::OnStart() {
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    // Only exactly 1 counts as on: a stored 0.5 shows as off, and the next flip of either switch
    // replaces it with 0 or 1.
    SetSound(data->configs.soundVolume == 1);
    SetMusic(data->configs.musicVolume == 1);
}

void VolumeControl::ChangeSound() {
    SetSound(!Sound());
    Apply();
}

void VolumeControl::ChangeMusic() {
    SetMusic(!Music());
    Apply();
}

// Must run after the pictures have changed, since it reads the new state from them.
void VolumeControl::Apply() {
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    data->configs.soundVolume = Sound() ? 1.0f : 0.0f;
    data->configs.musicVolume = Music() ? 1.0f : 0.0f;
    data->SaveGameConfigs();
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->SetVolume(data->configs.soundVolume, data->configs.musicVolume);
}

}  // namespace game
