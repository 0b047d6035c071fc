#pragma once
// Plays clips at its object through the output in use. Sound runs on real time: a paused game
// (time scale 0) does not slow it; Pause does.
//
// Play starts `clip` from its beginning as the source's own voice (replacing the one Play
// started before); PlayOneShot plays a clip once beside everything else, at the source's
// volume times `volumeScale`, and cannot be paused. Changing the volume reaches every voice
// still playing. Disabling the source stops them all.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
   public:
    Ref<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` each time the source is enabled

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    // Play's voice is sounding: started, not paused, not run past its end.
    bool isPlaying() const;
    // Seconds into Play's clip (a looping clip counts from its last start).
    float time() const;
    // Voices sounding now, Play's and the one-shots.
    int voiceCount() const;

   private:
    struct Voice {
        VoiceId id;
        double ends;  // real time; a looping voice never ends
        float scale;
    };
    static double Now();
    void Prune();
    double played() const;

    float volume_ = 1;
    VoiceId main_ = 0;
    Ref<AudioClip> mainClip_;
    bool mainLoop_ = false;
    bool paused_ = false;
    double playedBefore_ = 0;  // seconds played before the current run
    double runStart_ = 0;
    std::vector<Voice> oneShots_;
};

// Registers AudioSource and AudioClip with content.
void RegisterAudioTypes();

}  // namespace engine
