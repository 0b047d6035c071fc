#pragma once
// The sound itself, in plain C++ so it can be tested without a device: clips rendered into
// mono float samples, and voices mixed into an output buffer. Not thread safe: an output that
// mixes on another thread (the SDL device's) holds its own lock around every call.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

using Samples = std::shared_ptr<const std::vector<float>>;

// Each note ramps in and out over a few milliseconds, so notes join without clicks.
std::vector<float> RenderClip(const AudioClip& clip, int sampleRate);

class Mixer {
   public:
    explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}
    int sampleRate() const { return sampleRate_; }

    void Start(VoiceId voice, Samples samples, float volume, bool loop);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void Stop(VoiceId voice);
    // Fills `out` with the sum of the sounding voices, clipped to -1..1; voices that reach their
    // end go.
    void Mix(float* out, std::size_t frames);
    std::size_t voiceCount() const { return voices_.size(); }

   private:
    struct Voice {
        VoiceId id;
        Samples samples;
        std::size_t position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(VoiceId voice);
    int sampleRate_;
    std::vector<Voice> voices_;
};

}  // namespace engine
