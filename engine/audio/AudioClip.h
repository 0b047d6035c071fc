#pragma once
// A sound as data: a run of notes played on one waveform, the way the game's short effects
// and its music track are made. A note of frequency 0 is a rest. The clip's length is the sum
// of its notes; a clip without notes is silent and 0 s long.
//
//   { "type": "AudioClip", "fields": { "waveform": "Square", "volume": 0.4,
//       "notes": [ { "frequency": 660, "seconds": 0.05 }, { "frequency": 880, "seconds": 0.08 } ] } }
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

struct Note {
    float frequency = 440;  // Hz; 0 is a rest
    float seconds = 0.1f;
    void Describe(Fields& f);
};

class AudioClip final : public Asset {
   public:
    static constexpr float MaxNoteSeconds = 60;
    static constexpr float MaxFrequency = 20000;

    Waveform waveform = Waveform::Sine;
    float volume = 0.5f;  // peak level of the generated wave, 0..1
    std::vector<Note> notes;

    // Seconds.
    float length() const;
    void Describe(Fields& f) override;
    // Refuses notes out of range: a content error naming the clip's file and field.
    void OnEnable() override;
};

// A clip of one note, for code and tests.
void SetTone(AudioClip& clip, float frequency, float seconds);

}  // namespace engine
