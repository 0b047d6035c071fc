/*
 * Checks what an AudioSource asks of the audio output and what it reports about itself, without
 * playing sound. A recorder takes the calls and turns each into a short text, so most tests drive
 * a source, let time pass with Seconds() and compare the whole list of texts. That list shows
 * order and also absence: an extra or missing call fails the comparison. The last two tests use a
 * clip and a recorder alone, with no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/FieldContext.h"
#include "engine/core/GameObject.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

using Texts = std::vector<std::string>;

class AudioSourceTest : public testing_support::WorldTest {
   protected:
    AudioSourceTest() {
        hit.SetName("hit");
        engine::SetTone(hit, 440, 0.5f);
        song.SetName("song");
        // Lengths matter to the tests below: this clip lasts 2 s and the "hit" tone 0.5 s.
        song.notes = {{220, 1}, {0, 1}};  // a note and a rest
        source = &scene.CreateObject("Music").AddComponent<AudioSource>();
    }
    engine::AudioRecording recording;
    AudioClip hit, song;
    AudioSource* source;
};

TEST_F(AudioSourceTest, APlayedClipSoundsForItsLengthInRealTimeAlsoWhileTheGameIsPaused) {
    source->clip = &song;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.time().timeScale = 0;
    // With the time scale at 0 game time stands still, so the 1.5 s reached here can only come
    // from real time.
    Seconds(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.5, 1e-3);
    Seconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    // The voice ran out by itself after 2.1 s, and that sends no "stop"; only the start is in the
    // list.
    EXPECT_EQ(recording.recorder().Texts(), (Texts{"start Music song 1"}));
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayStartsAgainFromTheBeginning) {
    source->clip = &song;
    source->loop = true;
    source->Play();
    Seconds(0.5);
    source->Pause();
    Seconds(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-3);
    source->UnPause();
    Seconds(2);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip never ends";
    // The place held was 0.5 s, and 2 s more is exactly one round of the 2 s clip, so the time is
    // 0.5 s again.
    EXPECT_NEAR(source->time(), 0.5, 1e-3);
    // Playing while the clip still sounds first stops the old voice, which is why "stop" comes
    // before the second start.
    source->Play();
    EXPECT_NEAR(source->time(), 0, 1e-6);
    EXPECT_EQ(recording.recorder().Texts(), (Texts{"start Music song 1 loop", "pause Music song", "resume Music song",
                                                   "stop Music song", "start Music song 1 loop"}));
}

TEST_F(AudioSourceTest, OneShotsPlayBesideEachOtherScaledAndFollowTheVolume) {
    source->SetVolume(0.5f);
    // The volume sent is the source volume times the scale: 0.5 * 0.5 = 0.25. Raising the source
    // to 1 later gives this voice 0.5, so the scale is kept with the voice.
    source->PlayOneShot(hit, 0.5f);
    Seconds(0.2);
    source->PlayOneShot(hit);
    EXPECT_EQ(source->voiceCount(), 2);
    source->SetVolume(1);
    // The first hit is now 0.6 s old and over, the second only 0.4 s. The change to volume 0
    // therefore reaches one voice.
    Seconds(0.4);
    EXPECT_EQ(source->voiceCount(), 1) << "the first one ended";
    source->SetVolume(0);
    EXPECT_EQ(recording.recorder().Texts(),
              (Texts{"start Music hit 0.25", "start Music hit 0.5", "volume Music hit 0.5", "volume Music hit 1",
                     "volume Music hit 0"}));
    EXPECT_EQ(recording.recorder().Starts("hit"), 2);
}

TEST_F(AudioSourceTest, VolumeStaysBetweenSilentAndFull) {
    for (float v : {-1.0f, 2.0f}) {
        source->SetVolume(v);
        EXPECT_GE(source->volume(), 0);
        EXPECT_LE(source->volume(), 1);
    }
    // The loop ended with 2, held at 1, so the volume is 1 here; NaN compares false with
    // everything and needs handling of its own beside the range limits.
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source->volume(), 1) << "a value that is no number changes nothing";
}

TEST_F(AudioSourceTest, SwitchingTheSourceOffStopsEveryVoiceAndASourceThatIsOffPlaysNothing) {
    source->clip = &song;
    source->Play();
    source->PlayOneShot(hit);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Both calls on the disabled source must leave no trace; the expected list ends with the two
    // stops.
    source->PlayOneShot(hit);
    source->Play();
    EXPECT_EQ(recording.recorder().Texts(),
              (Texts{"start Music song 1", "start Music hit 1", "stop Music song", "stop Music hit"}));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenTheSourceComesOn) {
    auto& go = scene.CreateObject("Radio");
    // Switched off first so that the clip and the flag are set before the source comes on, which
    // is the moment playOnAwake is read.
    go.SetActive(false);
    auto& radio = go.AddComponent<AudioSource>();
    radio.clip = &song;
    radio.playOnAwake = true;
    go.SetActive(true);
    EXPECT_TRUE(radio.isPlaying());
}

TEST(AudioClipTest, LengthIsTheSumOfItsNotesAndNotesOutOfRangeAreContentErrors) {
    AudioClip clip;
    clip.SetName("blip");
    EXPECT_EQ(clip.length(), 0);
    clip.notes = {{660, 0.05f}, {0, 0.1f}, {880, 0.05f}};
    EXPECT_NEAR(clip.length(), 0.2f, 1e-6);
    EXPECT_NO_THROW(clip.OnEnable());

    struct Case {
        engine::Note note;
        const char* field;
    };
    // A rest has frequency 0 and is accepted, but a note of 0 s is not. The other cases lie
    // outside the limits: too long at 61 s, below zero, and too high at 30000.
    for (const Case& c : {Case{{440, 0}, "notes[0].seconds"}, Case{{440, 61}, "notes[0].seconds"},
                          Case{{-1, 0.1f}, "notes[0].frequency"}, Case{{30000, 0.1f}, "notes[0].frequency"}}) {
        clip.notes = {c.note};
        try {
            clip.OnEnable();
            ADD_FAILURE() << c.field;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.field, c.field);
            EXPECT_EQ(e.objectPath, "blip");
        }
    }
}

TEST(AudioOutputTest, TheHeadlessRecorderKeepsOnlyTheLatestCalls) {
    engine::AudioRecorder recorder(3);
    AudioClip clip;
    clip.SetName("c");
    // Five calls into three places drop voices 1 and 2, so the oldest one left, at the front, is
    // voice 3.
    for (engine::VoiceId v = 1; v <= 5; ++v) recorder.Start(v, clip, 1, false, "S");
    EXPECT_EQ(recorder.calls().size(), 3u);
    EXPECT_EQ(recorder.calls().front().voice, 3u);
}

}  // namespace
