/*
 * Turns note lists into sample buffers and sums playing buffers into an output block. RenderClip
 * makes the samples once, independent of any Mixer; Start hands them over as a shared read-only
 * buffer, and Mix advances each voice's position through it. The calls that change or stop a voice
 * look it up by id and do nothing when the id is gone, so a caller need not know whether a sound
 * has already ended.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

std::vector<float> RenderClip(const AudioClip& clip, int sampleRate) {
    std::vector<float> out;
    if (sampleRate <= 0) return out;
    const double rate = sampleRate;
    const float peak = std::clamp(clip.volume, 0.0f, 1.0f);
    // Counted in samples: 48000 per second gives a ramp of 192.
    const std::size_t ramp = static_cast<std::size_t>(rate * 0.004);
    std::uint32_t noise = 0x12345678u;  // the same noise on every render
    double phase = 0;                   // carried across notes, so a held pitch does not click
    for (const Note& note : clip.notes) {
        const std::size_t n =
            static_cast<std::size_t>(std::lround(std::clamp(note.seconds, 0.0f, AudioClip::MaxNoteSeconds) * rate));
        const double step = std::clamp(note.frequency, 0.0f, AudioClip::MaxFrequency) / rate;
        const std::size_t begin = out.size();
        out.resize(begin + n, 0.0f);
        // A frequency of zero or less is a rest: the resize above has already written its silence,
        // whatever the waveform.
        if (note.frequency <= 0) continue;
        for (std::size_t i = 0; i < n; ++i) {
            double v = 0;
            switch (clip.waveform) {
                case Waveform::Sine:
                    v = std::sin(2 * std::numbers::pi * phase);
                    break;
                case Waveform::Square:
                    v = phase < 0.5 ? 1 : -1;
                    break;
                case Waveform::Triangle:
                    // Runs -1, 0, 1, 0 at phases 0, 0.25, 0.5 and 0.75.
                    v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                    break;
                case Waveform::Noise:
                    noise = noise * 1664525u + 1013904223u;
                    // The top 24 bits divided by 2^23 give 0 to just under 2, so the result lies
                    // from -1 to just under 1.
                    v = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
                    break;
            }
            phase += step;
            // Dropping whole cycles keeps phase in 0..1, which the square and triangle tests rely
            // on.
            phase -= std::floor(phase);
            // Distance to the nearer end of the note, so one formula shapes both ramps; a note
            // shorter than two ramps peaks below full volume. When ramp is 0 the test below fails
            // and nothing is divided by it.
            const std::size_t edge = std::min(i, n - 1 - i);
            const double envelope = edge < ramp ? static_cast<double>(edge) / static_cast<double>(ramp) : 1.0;
            out[begin + i] = static_cast<float>(v * envelope * peak);
        }
    }
    return out;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void Mixer::Start(VoiceId voice, Samples samples, float volume, bool loop) {
    // Keeps ids unique in voices_. It comes before the empty check, so starting with no samples
    // still silences the old voice.
    Stop(voice);
    if (!samples || samples->empty()) return;
    voices_.push_back({voice, std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop, false});
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const std::vector<float>& s = *v.samples;
        for (std::size_t i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                // A voice that ends mid-block leaves the rest of the block to the others. Wrapping
                // to 0 is sound because Start admits no empty buffer.
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // Limits the sum, not each voice: two voices at 0.8 add up to 1.6 and come out as 1.
    for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
