/*
 * Sounds are asked for by two routes: named events, heard while the component is enabled, and
 * direct calls through the pointer given to CombatSeams. Effects end in PlaySound on one source,
 * while music has a source of its own that the pause event drives. Attack and death sounds also
 * pass a flag that drops further requests until the running clip's length has gone by.
 */
#include "game/services/AudioManager.h"

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Tags.h"
#include "game/heroes/UnitInfo.h"
#include "game/services/DataManager.h"

namespace game {

engine::Ref<AudioManager> AudioManager::instance;

namespace {

// The level layer's tower, known to this class by its content name only.
bool HasTower(const engine::GameObject& object) {
    // Null when no type is registered under this name; then no object counts as a tower.
    const engine::ComponentType* tower = engine::ComponentRegistry::Instance().Find("Tower");
    if (!tower) return false;
    // A destroyed component may still be in the list, hence the second test.
    for (const auto& c : object.Components())
        if (c.type == tower && !c->destroyed()) return true;
    return false;
}

}  // namespace

void AudioManager::Describe(engine::Fields& f) {
    f("soundSource", soundSource);
    f("musicSource", musicSource);
    f("track", track);
    f("waveStart", waveStart);
    f("captured", captured);
    f("towerClick", towerClick);
    f("unitClick", unitClick);
    f("uiClick", uiClick);
    f("towerBuild", towerBuild);
    f("towerSell", towerSell);
    f("defeat", defeat);
    f("victory", victory);
}

void AudioManager::OnEnable() {
    instance = this;
    CombatSeams::audioManager = this;
    Listen(true);
}

// Only the event subscriptions follow the enabled state. A disabled manager stays reachable
// through both pointers until OnDestroy.
void AudioManager::OnDisable() { Listen(false); }

void AudioManager::OnStart() {
    // Without a DataManager the sources keep the volumes they already have.
    if (DataManager* data = DataManager::instance.Get())
        SetVolume(data->configs.soundVolume, data->configs.musicVolume);
}

void AudioManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    // Compared as ICombatAudio, the interface through which combat sees it. If a newer manager has
    // taken the place, it is left there.
    if (CombatSeams::audioManager.Get() == static_cast<ICombatAudio*>(this)) CombatSeams::audioManager = nullptr;
}

void AudioManager::Listen(bool on) {
    namespace names = EventNames;
    // One table serves both directions, so an event added here is subscribed on enable and also
    // dropped on disable.
    const std::pair<const char*, EventHandler<AudioManager>> handlers[] = {
        {names::GamePaused, &AudioManager::GamePaused}, {names::Captured, &AudioManager::Captured},
        {names::UserClick, &AudioManager::UserClick},   {names::UserUiClick, &AudioManager::UserUiClick},
        {names::TowerBuild, &AudioManager::TowerBuild}, {names::TowerSell, &AudioManager::TowerSell},
        {names::Defeat, &AudioManager::Defeat},         {names::Victory, &AudioManager::Victory}};
    for (const auto& [name, handler] : handlers) {
        if (on)
            EventManager::StartListening(name, this, handler);
        else
            EventManager::StopListening(name, this, handler);
    }
}

void AudioManager::PlaySound(const engine::AudioClip& clip) {
    // The volume is read for each shot, so a change made by SetVolume counts from the next sound
    // on.
    if (engine::AudioSource* source = soundSource.Get()) source->PlayOneShot(clip, source->volume());
}

void AudioManager::PlayIfSet(const engine::Ref<engine::AudioClip>& clip) {
    if (clip) PlaySound(*clip);
}

// Lowers the given flag after the wait. The destructor of Release does it, not a line after
// co_await, so the flag also falls when the routine is destroyed while suspended; otherwise that
// kind of sound would stay blocked. The Ref covers the case where the manager is gone first.
engine::Routine AudioManager::Hold(bool AudioManager::*flag, float seconds) {
    struct Release {
        engine::Ref<AudioManager> owner;
        bool AudioManager::*flag;
        ~Release() {
            if (AudioManager* m = owner.Get()) m->*flag = false;
        }
    } release{this, flag};
    co_await engine::Seconds(seconds);
}

// Drops a request while an earlier attack clip is running, so many blows at once give one sound.
// With a clip of 0.4 s started at 0, calls at 0.1 and 0.3 s are ignored and one at 0.5 s plays.
void AudioManager::PlayAttack(const engine::AudioClip& clip) {
    if (attackSoundPlaying) return;
    attackSoundPlaying = true;
    PlaySound(clip);
    StartRoutine(Hold(&AudioManager::attackSoundPlaying, clip.length()));
}

// Works like PlayAttack but with its own flag, so a death can be heard over an attack.
void AudioManager::PlayDie(const engine::AudioClip& clip) {
    if (dieSoundPlaying) return;
    dieSoundPlaying = true;
    PlaySound(clip);
    StartRoutine(Hold(&AudioManager::dieSoundPlaying, clip.length()));
}

void AudioManager::SetVolume(float sound, float music) {
    if (soundSource) soundSource->SetVolume(sound);
    if (musicSource) musicSource->SetVolume(music);
}

void AudioManager::WaveStart() { PlayIfSet(waveStart); }

void AudioManager::GamePaused(EventObject, const std::string* param) {
    if (!musicSource) return;
    // Only the exact text "True" pauses. Any other text, or none, counts as a resume, which needs
    // a track to play and otherwise leaves the source as it is.
    if (param && *param == "True") {
        musicSource->Pause();
    } else if (track) {
        musicSource->clip = track;
        musicSource->Play();
    }
}

void AudioManager::Captured(EventObject, const std::string*) { PlayIfSet(captured); }

void AudioManager::UserClick(EventObject obj, const std::string*) {
    if (!obj) return;
    // The tower is tested first, so an object with both a tower and a UnitInfo sounds as a tower.
    // One with neither stays silent.
    if (HasTower(*obj))
        PlayIfSet(towerClick);
    else if (obj->GetComponent<UnitInfo>())
        PlayIfSet(unitClick);
}

void AudioManager::UserUiClick(EventObject obj, const std::string*) {
    // A click reported without an object makes no sound.
    if (obj) PlayIfSet(uiClick);
}

// This handler and the three below use neither argument, and a clip left unset simply means
// silence.
void AudioManager::TowerBuild(EventObject, const std::string*) { PlayIfSet(towerBuild); }
void AudioManager::TowerSell(EventObject, const std::string*) { PlayIfSet(towerSell); }
void AudioManager::Defeat(EventObject, const std::string*) { PlayIfSet(defeat); }
void AudioManager::Victory(EventObject, const std::string*) { PlayIfSet(victory); }

}  // namespace game
