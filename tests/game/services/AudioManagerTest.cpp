/*
 * Plays sounds through direct calls and through bus events, then compares the recorder's lines
 * with the expected ones. A start line holds the source, the clip, the volume and, for music,
 * "loop". Time moves only when a test asks for it, so the guards that hold back a repeated attack
 * or death sound can be checked on both sides of a clip's end. The last fixture leaves the manager
 * out, because its test has to put the data manager in place first.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/core/ComponentType.h"
#include "game/combat/CombatSeams.h"
#include "game/foundation/Tags.h"
#include "game/heroes/UnitInfo.h"
#include "game/services/AudioManager.h"

using game::AudioManager;
using game::EventManager;
using namespace game::EventNames;
using services_test::Texts;

namespace {

// The level layer's tower, as the sound manager knows it: by its content name.
class FakeTower final : public engine::Component {};

class AudioManagerTest : public services_test::AudioTest {
   protected:
    // The base fixture is complete by now, so AddAudio can use its scene, clips and bus.
    AudioManagerTest() : audio(AddAudio()) {}
    AudioManager& audio;
};

TEST_F(AudioManagerTest, TwoHitsWithinOneClipPlayItOnceAndTheNextHitAfterItPlaysAgain) {
    struct Case {
        const char* name;
        // The method and the flag in a row must belong together: the flag is the one that this
        // method raises and the clip's end lowers.
        void (AudioManager::*play)(const engine::AudioClip&);
        bool AudioManager::*flag;
    };
    for (const Case& c : {Case{"attack", &AudioManager::PlayAttack, &AudioManager::attackSoundPlaying},
                          Case{"die", &AudioManager::PlayDie, &AudioManager::dieSoundPlaying}}) {
        // With a clip of 0.5 s, the hit at 0 plays, the one at 0.3 s is dropped, and the one at
        // 0.6 s plays again because the guard ended at 0.5 s.
        auto& clip = Clip(c.name, 0.5f);
        (audio.*c.play)(clip);
        Seconds(0.3);
        (audio.*c.play)(clip);
        EXPECT_EQ(recording.recorder().Starts(c.name), 1) << c.name;
        EXPECT_TRUE(audio.*c.flag);
        Seconds(0.3);
        EXPECT_FALSE(audio.*c.flag) << c.name;
        (audio.*c.play)(clip);
        EXPECT_EQ(recording.recorder().Starts(c.name), 2) << c.name;
        // Lets the third play run out, so that nothing from this row is still sounding in the
        // next.
        Seconds(1);
    }
}

TEST_F(AudioManagerTest, TheAttackAndTheDeathGuardsAreApartAndWaitInGameTime) {
    auto& clang = Clip("clang", 0.5f);
    auto& scream = Clip("scream", 0.5f);
    // Called through the combat layer's pointer and later through the fixture's reference; the
    // shared guard shows that both lead to the same manager.
    game::CombatSeams::audioManager->PlayAttack(clang);
    game::CombatSeams::audioManager->PlayDie(scream);
    EXPECT_EQ(recording.recorder().Starts("scream"), 1) << "an attack sound does not hold a death sound back";
    // Two seconds are four clip lengths in real time but none in game time, so the guard must
    // still be up.
    world.time().timeScale = 0;
    Seconds(2);
    audio.PlayAttack(clang);
    EXPECT_EQ(recording.recorder().Starts("clang"), 1) << "the game is paused: the guard still waits";
    world.time().timeScale = 1;
    // The whole 0.5 s is still to be waited for after the pause, and 0.6 s covers it.
    Seconds(0.6);
    audio.PlayAttack(clang);
    EXPECT_EQ(recording.recorder().Starts("clang"), 2);
}

TEST_F(AudioManagerTest, AGuardCutShortBySwitchingTheManagerOffDoesNotSilenceItForGood) {
    auto& clang = Clip("clang", 0.5f);
    audio.PlayAttack(clang);
    // Switching off has to lower the flag itself. No time passes before the next attack, so the
    // second start can't come from a guard that simply ran out.
    audio.gameObject().SetActive(false);
    EXPECT_FALSE(audio.attackSoundPlaying);
    audio.gameObject().SetActive(true);
    audio.PlayAttack(clang);
    EXPECT_EQ(recording.recorder().Starts("clang"), 2);
}

TEST_F(AudioManagerTest, EventsPlayTheirClipsOnTheEffectsSource) {
    engine::ComponentRegistry::Instance().Register<FakeTower>("Tower");
    auto& tower = scene.CreateObject("Tower");
    tower.AddComponent<FakeTower>();
    // The tower carries unit information too, so its row also shows that the tower check wins over
    // the unit check.
    tower.AddComponent<game::UnitInfo>();
    auto& unit = scene.CreateObject("Goblin");
    unit.AddComponent<game::UnitInfo>();
    auto& plain = scene.CreateObject("Rock");
    auto& child = scene.CreateObject("Part", &unit.transform());
    struct Case {
        const char* event;
        engine::GameObject* obj;
        Texts played;
    };
    const Case cases[] = {
        {Captured, nullptr, {"start Sound captured 1"}},
        {TowerBuild, nullptr, {"start Sound towerBuild 1"}},
        {TowerSell, nullptr, {"start Sound towerSell 1"}},
        {Defeat, nullptr, {"start Sound defeat 1"}},
        {Victory, nullptr, {"start Sound victory 1"}},
        {UserClick, &tower, {"start Sound towerClick 1"}},
        {UserClick, &unit, {"start Sound unitClick 1"}},
        {UserClick, &child, {}},  // the unit's information is not on the clicked object itself
        {UserClick, &plain, {}},
        {UserClick, nullptr, {}},
        {UserUiClick, &plain, {"start Sound uiClick 1"}},
        {UserUiClick, nullptr, {}},
    };
    for (const Case& c : cases) {
        // Each row is compared with the full list of calls, so the lines of the row before must
        // go.
        recording.recorder().Clear();
        EventManager::TriggerEvent(c.event, c.obj ? engine::Ref<engine::GameObject>(c.obj) : nullptr);
        EXPECT_EQ(Calls(), c.played) << c.event << " " << (c.obj ? c.obj->name() : "null");
    }
}

TEST_F(AudioManagerTest, ResumingRestartsTheMusicFromItsBeginning) {
    // The parameter is text: "False" means that the game is not paused and starts the music,
    // "True" pauses it.
    EventManager::TriggerEvent(GamePaused, nullptr, "False");
    Seconds(2);
    EventManager::TriggerEvent(GamePaused, nullptr, "True");
    EXPECT_FALSE(audio.musicSource->isPlaying());
    // The pause keeps the position, here about 2 s; the tolerance allows for time moving in whole
    // frames.
    EXPECT_NEAR(audio.musicSource->time(), 2, 0.05);
    Seconds(1);
    EventManager::TriggerEvent(GamePaused, nullptr, "False");
    EXPECT_TRUE(audio.musicSource->isPlaying());
    EXPECT_EQ(audio.musicSource->time(), 0);
    // The stop between the pause and the second start is what takes the position from 2 s back to
    // 0.
    EXPECT_EQ(Calls(),
              (Texts{"start Music track 1 loop", "pause Music track", "stop Music track", "start Music track 1 loop"}));
}

TEST_F(AudioManagerTest, AnUnsetClipOrASwitchedOffManagerPlaysNothing) {
    audio.victory = nullptr;
    audio.track = nullptr;
    EventManager::TriggerEvent(Victory);
    EventManager::TriggerEvent(GamePaused, nullptr, "False");
    // A disabled manager must leave the bus, and an enabled one must join it once: a double
    // subscription would show as two defeat lines below.
    audio.SetEnabled(false);
    EventManager::TriggerEvent(Defeat);
    EXPECT_EQ(Calls(), Texts{});
    audio.SetEnabled(true);
    EventManager::TriggerEvent(Defeat);
    EXPECT_EQ(Calls(), (Texts{"start Sound defeat 1"}));
}

TEST_F(AudioManagerTest, EffectsPlayAtTheEffectsVolume) {
    // The first value is for the effects and the second for the music.
    audio.SetVolume(0, 1);
    audio.WaveStart();
    audio.SetVolume(1, 0);
    // The first effect is still sounding when the source goes from 0 to 1. Its own scale was fixed
    // at 0, so its new volume is 1 x 0 = 0, while the effect started now gets 1.
    audio.WaveStart();
    EXPECT_EQ(audio.musicSource->volume(), 0);
    // The source's volume is also the effect's scale: one that began muted stays so.
    EXPECT_EQ(Calls(), (Texts{"start Sound waveStart 0", "volume Sound waveStart 0", "start Sound waveStart 1"}));
}

// Adds no manager up front, so that the settings can be set before it starts.
class AudioManagerStartTest : public services_test::AudioTest {};

TEST_F(AudioManagerStartTest, TheSavedSettingsAreAppliedWhenTheManagerStarts) {
    auto& data = AddData();
    data.configs = {0, 1};
    auto& audio = AddAudio();
    // The saved volumes are checked after one frame, which gives the manager its start.
    Frames(1);
    EXPECT_EQ(audio.soundSource->volume(), 0);
    EXPECT_EQ(audio.musicSource->volume(), 1);
    EXPECT_EQ(AudioManager::instance.Get(), &audio);
    engine::Destroy(audio.gameObject());
    // The destruction is complete after this frame, and both global pointers must then be empty
    // and not left on a dead manager.
    Frames(1);
    EXPECT_FALSE(AudioManager::instance);
    EXPECT_FALSE(game::CombatSeams::audioManager);
}

}  // namespace
