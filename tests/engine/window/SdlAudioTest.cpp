#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/window/SdlAudio.h"

namespace {

// SDL's silent driver pulls samples like a sound card: the output opens, takes voices while
// the device mixes, and closes again.
TEST(SdlAudioTest, TheOutputOpensOnADeviceAndTakesVoicesWhileItMixes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto output = engine::SdlAudioOutput::Open(error);
    if (!output) GTEST_SKIP() << "SDL has no dummy audio driver here: " << error;
    engine::AudioClip clip;
    clip.SetName("blip");
    engine::SetTone(clip, 440, 0.05f);
    for (engine::VoiceId v = 1; v <= 50; ++v) {
        output->Start(v, clip, 0.5f, v % 2 == 0, "Sound");
        output->SetVolume(v, 0.25f);
        output->SetPaused(v, v % 3 == 0);
        if (v % 5 == 0) output->Stop(v);
    }
    // The loops and the paused voices stay; the rest play out within their 50 ms.
    std::size_t staying = 0;
    for (engine::VoiceId v = 1; v <= 50; ++v) staying += v % 5 != 0 && (v % 2 == 0 || v % 3 == 0) ? 1 : 0;
    for (int i = 0; i < 100 && output->voiceCount() > staying; ++i) SDL_Delay(10);
    EXPECT_EQ(output->voiceCount(), staying);
    output.reset();
}

}  // namespace
