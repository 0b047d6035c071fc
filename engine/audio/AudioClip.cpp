/*
 * Describes a clip's fields, sums its notes into a length and checks its ranges when it is
 * enabled. The first value out of range throws, so later notes are then not looked at.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/FieldContext.h"
#include "engine/content/Fields.h"

namespace engine {

template <>
struct EnumNames<Waveform> {
    static constexpr std::pair<Waveform, const char*> names[] = {{Waveform::Sine, "Sine"},
                                                                 {Waveform::Square, "Square"},
                                                                 {Waveform::Triangle, "Triangle"},
                                                                 {Waveform::Noise, "Noise"}};
};

void Note::Describe(Fields& f) {
    f("frequency", frequency);
    f("seconds", seconds);
}

float AudioClip::length() const {
    // Summed in double so that many short notes do not pile up float rounding.
    double total = 0;
    for (const Note& n : notes) total += n.seconds;
    return static_cast<float>(total);
}

void AudioClip::Describe(Fields& f) {
    f("waveform", waveform);
    f("volume", volume);
    f("notes", notes);
}

void AudioClip::OnEnable() {
    const Content* content = Content::Current();
    // Used only to name the file in errors; it stays empty without current content or for a clip
    // that has no content path.
    const std::string file = content && !contentPath().empty() ? content->AssetFile(contentPath()) : std::string{};
    // The tests are written as a negated range so that NaN, which fails every comparison, is
    // refused too.
    if (!(volume >= 0 && volume <= 1)) throw ContentError(file, name(), "volume", "must be between 0 and 1");
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        const std::string field = "notes[" + std::to_string(i) + "]";
        if (!(n.seconds > 0 && n.seconds <= MaxNoteSeconds))
            throw ContentError(file, name(), field + ".seconds", "must be above 0 and at most 60");
        if (!(n.frequency >= 0 && n.frequency <= MaxFrequency))
            throw ContentError(file, name(), field + ".frequency", "must be between 0 and 20000");
    }
}

void SetTone(AudioClip& clip, float frequency, float seconds) { clip.notes = {Note{frequency, seconds}}; }

}  // namespace engine
