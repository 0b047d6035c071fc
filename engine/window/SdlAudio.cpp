/*
 * Plays mono float sound at 44100 Hz by letting SDL call back into a mixer for each block it
 * needs. Open starts SDL's audio, builds the object and opens the device; from then on Pull runs
 * on SDL's thread while the other methods change voices from outside. Start first gets the clip's
 * samples from a cache keyed by the clip's address, then hands them to the mixer.
 */
#include "engine/window/SdlAudio.h"

#include "engine/audio/AudioClip.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    constexpr int kRate = 44100;
    auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(kRate));
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Pull;
    // The callback keeps this raw pointer. Returning the unique_ptr moves ownership but not the
    // object, so the address stays good until the destructor closes the device.
    want.userdata = output.get();
    // No changes allowed: SDL converts to what the device takes.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (output->device_ == 0) {
        // Read the error before reset(): the destructor shuts the audio subsystem down, which also
        // balances the init above.
        error = std::string("no sound: ") + SDL_GetError();
        output.reset();
        return nullptr;
    }
    // SDL opens devices paused, so Pull cannot run before device_ is set.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(int sampleRate) : mixer_(sampleRate) {}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing the device ends the callbacks, so it must come before the members, mixer_ among
    // them, are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Pull(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    // With one channel a frame is one float: 4096 bytes ask for 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / sizeof(float);
    static_cast<SdlAudioOutput*>(self)->mixer_.Mix(out, frames);
}

Samples SdlAudioOutput::SamplesOf(const AudioClip& clip) {
    auto it = rendered_.find(&clip);
    // A clip that went may leave its address to a new one: the handle tells them apart.
    if (it != rendered_.end() && it->second.clip.Get() == &clip) return it->second.samples;
    auto samples = std::make_shared<const std::vector<float>>(RenderClip(clip, mixer_.sampleRate()));
    rendered_[&clip] = {Ref<AudioClip>(const_cast<AudioClip*>(&clip)), samples};
    return samples;
}

void SdlAudioOutput::Start(VoiceId voice, const AudioClip& clip, float volume, bool loop, std::string_view) {
    // Rendering a clip can take long, so it happens before the lock; under it the callback would
    // wait and the sound could break up.
    Samples samples = SamplesOf(clip);
    SDL_LockAudioDevice(device_);
    mixer_.Start(voice, std::move(samples), volume, loop);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::SetPaused(VoiceId voice, bool paused) {
    SDL_LockAudioDevice(device_);
    mixer_.SetPaused(voice, paused);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::SetVolume(VoiceId voice, float volume) {
    SDL_LockAudioDevice(device_);
    mixer_.SetVolume(voice, volume);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Stop(VoiceId voice) {
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

std::size_t SdlAudioOutput::voiceCount() {
    SDL_LockAudioDevice(device_);
    const std::size_t n = mixer_.voiceCount();
    SDL_UnlockAudioDevice(device_);
    return n;
}

}  // namespace engine
