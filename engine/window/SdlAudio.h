#pragma once
// The window's sound: the engine's audio output on an SDL audio device. The device pulls
// samples on its own thread; every change to the mixer is made under the device's lock, and
// nothing else is shared with that thread. Clips are rendered once, on the main thread, and
// kept while the clip lives.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
   public:
    // Null, with `error` set, when no audio device can be opened.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(VoiceId voice, const AudioClip& clip, float volume, bool loop, std::string_view source) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    // Voices the device still mixes.
    std::size_t voiceCount();

   private:
    explicit SdlAudioOutput(int sampleRate);
    static void Pull(void* self, Uint8* stream, int bytes);
    Samples SamplesOf(const AudioClip& clip);

    SDL_AudioDeviceID device_ = 0;
    Mixer mixer_;
    struct Rendered {
        Ref<AudioClip> clip;
        Samples samples;
    };
    std::unordered_map<const AudioClip*, Rendered> rendered_;
};

}  // namespace engine
