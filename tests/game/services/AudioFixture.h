/*
 * Builds the world that the audio tests run in: the constructor adds the event bus, a test then
 * adds the data manager if it wants saved settings and after it the sound manager, and Calls()
 * gives back what was played as lines of text. The fixture owns the clips it makes, and the
 * components are handed plain pointers to them, so a clip must stay in the list for as long as a
 * test can play it.
 */
#pragma once
// A scene with the event bus, the record files in a fresh data folder, and a sound manager
// with its two sources and a clip for every moment, playing into a recorder.
#include <memory>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "TestWorld.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/foundation/EventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/DataManager.h"

namespace services_test {

using Texts = std::vector<std::string>;

class AudioTest : public testing_support::WorldTest {
   protected:
    // Base constructors run first, so the bus is there before a derived fixture adds a component
    // that listens to it.
    AudioTest() { scene.CreateObject("EventManager").AddComponent<game::EventManager>(); }

    engine::AudioClip& Clip(const std::string& name, float seconds) {
        auto clip = std::make_unique<engine::AudioClip>();
        clip->SetName(name);
        engine::SetTone(*clip, 440, seconds);
        // A growing vector moves the owning pointers and not the clips, so references returned
        // earlier stay good.
        clips.push_back(std::move(clip));
        return *clips.back();
    }
    game::DataManager& AddData() { return scene.CreateObject("DataManager").AddComponent<game::DataManager>(); }
    // The sound manager as content places it: configured before it comes on.
    game::AudioManager& AddAudio() {
        auto& go = scene.CreateObject("Audio");
        go.SetActive(false);
        // The recorder's lines carry these object names, as in "start Sound captured 1", so
        // renaming either one breaks the expected texts.
        auto& sound = scene.CreateObject("Sound", &go.transform()).AddComponent<engine::AudioSource>();
        auto& music = scene.CreateObject("Music", &go.transform()).AddComponent<engine::AudioSource>();
        music.loop = true;
        auto& audio = go.AddComponent<game::AudioManager>();
        audio.soundSource = &sound;
        audio.musicSource = &music;
        audio.track = &Clip("track", 30);
        // Only the first entry names std::pair; the list's type is deduced from it and the braced
        // entries convert to it, which needs the listed fields to have one type.
        for (auto [field, name] : {std::pair{&audio.waveStart, "waveStart"},
                                   {&audio.captured, "captured"},
                                   {&audio.towerClick, "towerClick"},
                                   {&audio.unitClick, "unitClick"},
                                   {&audio.uiClick, "uiClick"},
                                   {&audio.towerBuild, "towerBuild"},
                                   {&audio.towerSell, "towerSell"},
                                   {&audio.defeat, "defeat"},
                                   {&audio.victory, "victory"}})
            *field = &Clip(name, 0.3f);
        go.SetActive(true);
        return audio;
    }
    Texts Calls() { return recording.recorder().Texts(); }

    testing_support::TempDataFolder folder;
    engine::AudioRecording recording;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace services_test
