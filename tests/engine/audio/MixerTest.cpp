/*
 * Checks the rendering of clips to samples and the mixing of voices, with low sample rates and
 * short constant buffers so that results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

using engine::AudioClip;
using engine::Mixer;
using engine::Samples;

namespace {

Samples Constant(float value, std::size_t n) { return std::make_shared<const std::vector<float>>(n, value); }

// Gives the largest absolute sample in [from, to); to must not exceed the size of s.
float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(MixerTest, ARenderedClipLastsItsNotesAndRestsAreSilent) {
    AudioClip clip;
    clip.volume = 0.5f;
    clip.notes = {{440, 0.1f}, {0, 0.05f}, {880, 0.1f}};
    for (auto wave :
         {engine::Waveform::Sine, engine::Waveform::Square, engine::Waveform::Triangle, engine::Waveform::Noise}) {
        clip.waveform = wave;
        // At 1000 samples a second the notes take 100, 50 and 100 samples, which gives the 250 and
        // places the rest at 100 to 150.
        const std::vector<float> s = engine::RenderClip(clip, 1000);
        ASSERT_EQ(s.size(), 250u);
        EXPECT_GT(Peak(s, 0, 100), 0.3f);
        EXPECT_LE(Peak(s, 0, 250), 0.5f);
        EXPECT_EQ(Peak(s, 100, 150), 0) << "the rest";
        EXPECT_EQ(s[0], 0) << "notes ramp in";
    }
}

TEST(MixerTest, VoicesAddUpAreClippedAndGoAtTheirEnd) {
    Mixer mixer(100);
    mixer.Start(1, Constant(0.4f, 4), 1, false);
    mixer.Start(2, Constant(0.8f, 2), 0.5f, false);
    // Filled with 9 to show that Mix overwrites the buffer, including the part after the voices
    // have ended.
    std::vector<float> out(6, 9.0f);
    mixer.Mix(out.data(), out.size());
    // The second voice adds 0.8 * 0.5 = 0.4 to the first for two samples, then 0.4 remains alone.
    EXPECT_EQ(out, (std::vector<float>{0.8f, 0.8f, 0.4f, 0.4f, 0, 0}));
    EXPECT_EQ(mixer.voiceCount(), 0u);

    mixer.Start(3, Constant(0.9f, 8), 1, false);
    mixer.Start(4, Constant(0.9f, 8), 1, false);
    mixer.Mix(out.data(), 2);
    // The sum of 1.8 is held at 1.
    EXPECT_EQ(out[0], 1.0f);
}

TEST(MixerTest, APausedVoiceKeepsItsPlaceALoopStartsOverAndAStoppedOneIsSilent) {
    Mixer mixer(100);
    auto ramp = std::make_shared<const std::vector<float>>(std::vector<float>{0.1f, 0.2f, 0.3f});
    mixer.Start(1, ramp, 1, true);
    std::vector<float> out(2);
    mixer.Mix(out.data(), 2);
    mixer.SetPaused(1, true);
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0, 0}));
    mixer.SetPaused(1, false);
    mixer.SetVolume(1, 0.5f);
    out.resize(3);
    mixer.Mix(out.data(), 3);
    // Two of three samples were played before the pause, so the third comes next, 0.3 * 0.5, and
    // then the first again, 0.1 * 0.5.
    EXPECT_FLOAT_EQ(out[0], 0.15f);
    EXPECT_FLOAT_EQ(out[1], 0.05f) << "looped";
    mixer.Stop(1);
    mixer.Mix(out.data(), 3);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0}));
}

}  // namespace
