#pragma once
// Where sources send their sounds. A voice is one clip playing once (or looping) on one
// source; sources keep the time themselves, so an output only renders. One output is in use
// at a time: a recorder until told otherwise (tests and headless runs), the SDL output in the
// window. An AudioRecording puts a fresh recorder in use while it lives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

class AudioOutput {
   public:
    virtual ~AudioOutput() = default;
    // `source` names the playing object, for recordings.
    virtual void Start(VoiceId voice, const AudioClip& clip, float volume, bool loop, std::string_view source) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // A voice that already ended, or was never started, is ignored.
    virtual void Stop(VoiceId voice) = 0;
};

struct AudioCall {
    enum class Kind : std::uint8_t { Start, Pause, Resume, Volume, Stop };
    Kind kind;
    VoiceId voice;
    std::string source;
    std::string clip;
    float volume = 0;
    bool loop = false;
    // "start Sound hit 1", "start Music track 0.5 loop", "pause Music track", "volume Sound hit 0", ...
    std::string ToText() const;
};

// Keeps every call in order; a limit drops the oldest calls beyond it (a long headless run).
class AudioRecorder final : public AudioOutput {
   public:
    explicit AudioRecorder(std::size_t limit = 0) : limit_(limit) {}

    void Start(VoiceId voice, const AudioClip& clip, float volume, bool loop, std::string_view source) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<std::string> Texts() const;
    // Voices of the clip of that name started so far.
    int Starts(std::string_view clip) const;
    void Clear() { calls_.clear(); }

   private:
    struct Voice {
        std::string source, clip;
    };
    void Add(AudioCall call);
    std::size_t limit_;
    std::vector<AudioCall> calls_;
    std::unordered_map<VoiceId, Voice> voices_;
};

class Audio {
   public:
    static AudioOutput& Output();
    // Null: back to a recorder that keeps the last calls only.
    static void Use(std::unique_ptr<AudioOutput> output);
    static VoiceId NewVoice();
};

class AudioRecording {
   public:
    AudioRecording();
    ~AudioRecording();
    AudioRecording(const AudioRecording&) = delete;
    AudioRecording& operator=(const AudioRecording&) = delete;
    AudioRecorder& recorder() { return *recorder_; }

   private:
    AudioRecorder* recorder_;
};

}  // namespace engine
