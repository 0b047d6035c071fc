#pragma once
// Plays the game's sound effects on one source and its music on another, and answers the
// game's events with the matching clip. Every clip may be unset; an unset clip plays nothing.
//
// An attack sound and a death sound each play only while none of their kind is playing: a
// second hit within the length of the first hit's clip is dropped. The guard waits in game
// time, so it stands still while the game is paused.
//
// The container hands it out as the single AudioManager; the spawn signal's wave sound and the
// combat seam reach it that way and through `instance`, set while it is enabled.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/combat/CombatSeams.h"
#include "game/foundation/MyEvent.h"

namespace game {

class AudioManager final : public engine::Component, public ICombatAudio {
   public:
    static engine::Ref<AudioManager> instance;

    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioClip> track;
    engine::Ref<engine::AudioClip> waveStart, captured, towerClick, unitClick, uiClick, towerBuild, towerSell, defeat,
        victory;
    bool attackSoundPlaying = false;
    bool dieSoundPlaying = false;

    void Describe(engine::Fields& f) override;

    // Once on the effects source, scaled by that source's volume.
    void PlaySound(const engine::AudioClip& clip) override;
    void PlayAttack(const engine::AudioClip& clip) override;
    void PlayDie(const engine::AudioClip& clip) override;
    void SetVolume(float sound, float music);
    void WaveStart();

    void GamePaused(EventObject obj, const std::string* param);
    void Captured(EventObject obj, const std::string* param);
    void UserClick(EventObject obj, const std::string* param);
    void UserUiClick(EventObject obj, const std::string* param);
    void TowerBuild(EventObject obj, const std::string* param);
    void TowerSell(EventObject obj, const std::string* param);
    void Defeat(EventObject obj, const std::string* param);
    void Victory(EventObject obj, const std::string* param);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

   private:
    void PlayIfSet(const engine::Ref<engine::AudioClip>& clip);
    // Sets the flag, waits the clip's length and clears it, also when the wait is cut short.
    engine::Routine Hold(bool AudioManager::*flag, float seconds);
    void Listen(bool on);
};

}  // namespace game
