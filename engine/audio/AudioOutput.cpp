/*
 * Holds the one output in use and records audio calls as data that can be read back as text.
 * Audio::Output creates a bounded recorder on demand, while AudioRecording installs an unbounded
 * one. The recorder remembers source and clip names at Start, because later calls carry only a
 * voice id.
 */
#include "engine/audio/AudioOutput.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// A headless run plays for as long as it is told: its recorder keeps a bounded tail.
constexpr std::size_t kHeadlessLimit = 256;

std::unique_ptr<AudioOutput>& InUse() {
    static std::unique_ptr<AudioOutput> output;
    return output;
}

}  // namespace

std::string AudioCall::ToText() const {
    switch (kind) {
        case Kind::Start:
            return fmt::format("start {} {} {}{}", source, clip, volume, loop ? " loop" : "");
        case Kind::Pause:
            return fmt::format("pause {} {}", source, clip);
        case Kind::Resume:
            return fmt::format("resume {} {}", source, clip);
        case Kind::Volume:
            return fmt::format("volume {} {} {}", source, clip, volume);
        case Kind::Stop:
            return fmt::format("stop {} {}", source, clip);
    }
    return {};
}

void AudioRecorder::Add(AudioCall call) {
    // Makes room before adding: with a limit of 256 and 256 calls held, one is erased and the new
    // one brings it back to 256.
    if (limit_ > 0 && calls_.size() >= limit_)
        calls_.erase(calls_.begin(), calls_.begin() + (calls_.size() - limit_ + 1));
    calls_.push_back(std::move(call));
}

void AudioRecorder::Start(VoiceId voice, const AudioClip& clip, float volume, bool loop, std::string_view source) {
    voices_[voice] = {std::string(source), clip.name()};
    // Voices that ended by themselves are never stopped: a bounded recorder forgets old ones.
    if (limit_ > 0 && voices_.size() > 4 * limit_)
        std::erase_if(voices_, [&](const auto& v) { return v.first + 4 * limit_ < voice; });
    Add({AudioCall::Kind::Start, voice, std::string(source), clip.name(), volume, loop});
}

void AudioRecorder::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Add({paused ? AudioCall::Kind::Pause : AudioCall::Kind::Resume, voice, it->second.source, it->second.clip});
}

void AudioRecorder::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Add({AudioCall::Kind::Volume, voice, it->second.source, it->second.clip, volume});
}

void AudioRecorder::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Recorded before the erase, which would invalidate the names read through the iterator.
    Add({AudioCall::Kind::Stop, voice, it->second.source, it->second.clip});
    voices_.erase(it);
}

std::vector<std::string> AudioRecorder::Texts() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const AudioCall& c : calls_) out.push_back(c.ToText());
    return out;
}

// Counts among the calls still held, so Clear or the limit lowers the result.
int AudioRecorder::Starts(std::string_view clip) const {
    int n = 0;
    for (const AudioCall& c : calls_) n += c.kind == AudioCall::Kind::Start && c.clip == clip ? 1 : 0;
    return n;
}

AudioOutput& Audio::Output() {
    auto& output = InUse();
    if (!output) output = std::make_unique<AudioRecorder>(kHeadlessLimit);
    return *output;
}

// Destroys the previous output, so references from Output() must not be kept across this call.
void Audio::Use(std::unique_ptr<AudioOutput> output) { InUse() = std::move(output); }

VoiceId Audio::NewVoice() {
    static VoiceId last = 0;
    // The first id is 1, which leaves 0 free to mean no voice in AudioSource.
    return ++last;
}

AudioRecording::AudioRecording() {
    auto recorder = std::make_unique<AudioRecorder>();
    // Taken before the move empties the pointer; it stays valid until another output is put in
    // use.
    recorder_ = recorder.get();
    Audio::Use(std::move(recorder));
}

AudioRecording::~AudioRecording() { Audio::Use(nullptr); }

}  // namespace engine
