#include <gtest/gtest.h>

#include "CastleScene.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "game/castle/CastleButton.h"
#include "game/castle/CastleUpgrader.h"
#include "game/castle/CoinsController.h"
#include "game/castle/UpdateCoinsSignal.h"
#include "game/foundation/SpawnHeroSignal.h"
#include "game/monsters/MarkController.h"
#include "game/services/AudioManager.h"

using namespace engine;
using game::UI::Coins::Code::UpdateCoinsSignal;
using game::UI::Coins::Code::UpdateCoinsSignalInstaller;
using heroes_test::Hero;

namespace {

std::vector<std::string>* journal = nullptr;
Button* watchedButton = nullptr;

std::string ButtonState() { return watchedButton && watchedButton->interactable ? "on" : "off"; }

// Rides on the hero template: notes when a hero object is made.
class SpawnProbe : public Component {
   public:
    void OnCreate() override {
        if (journal) journal->push_back("spawn button=" + ButtonState());
    }
};

// Hears the spawn signal after the installer's handlers (where the wave sound comes).
class LaterHandler : public Object {
   public:
    void Heard(const game::SpawnHeroSignal&) {
        if (journal) journal->push_back("later button=" + ButtonState());
    }
};

// Hears the spawn signal after the installer's handlers and notes the wave sounds so far.
class WaveProbe : public Object {
   public:
    engine::AudioRecorder* recorder = nullptr;
    void Heard(const game::SpawnHeroSignal&) {
        if (journal) journal->push_back("later waves=" + std::to_string(recorder->Starts("wave")));
    }
};

// The main scene with the castle, wired by the installer as shipped.
class UpdateCoinsSignalInstallerTest : public castle_test::CastleSceneTest {
   protected:
    UpdateCoinsSignalInstallerTest() {
        journal = &calls;
        adventurer->AddComponent<SpawnProbe>();
    }
    ~UpdateCoinsSignalInstallerTest() override {
        journal = nullptr;
        watchedButton = nullptr;
    }
    // The castle grants the hero places: its level 0 one, the barracks' level 0 one more.
    void Build(int places) {
        const std::vector<game::SavedSlot> slots[] = {{}, {{"Castle", 0}}, {{"Castle", 0}, {"Barracks", 0}}};
        saver.savedSlots = slots[places];
        BuildScene(0);
        watchedButton = heroButton;
        container().signals().Subscribe(later, &LaterHandler::Heard);
    }

    // The sound manager, when the scene has one: its object and the installer's reference.
    std::vector<engine::GameObject*> BuildMoreScene(engine::GameObject& ui) override {
        std::vector<engine::GameObject*> roots = CastleSceneTest::BuildMoreScene(ui);
        if (!withAudio) return roots;
        engine::GameObject& go = scene.CreateObjectDeferred("Audio");
        auto& audio = go.AddComponent<game::AudioManager>();
        audio.soundSource = &scene.CreateObjectDeferred("Sound", &go.transform()).AddComponent<engine::AudioSource>();
        wave.SetName("wave");
        engine::SetTone(wave, 523, 0.2f);
        audio.waveStart = &wave;
        installer->audioManager = &audio;
        roots.push_back(&go);
        return roots;
    }

    std::vector<std::string> calls;
    LaterHandler later;
    bool withAudio = false;
    engine::AudioRecording recording;
    engine::AudioClip wave;
    WaveProbe probe;
};

TEST_F(UpdateCoinsSignalInstallerTest, EveryHeroSentOutPlaysTheWaveSoundAfterTheButtonIsEnabled) {
    withAudio = true;
    saver.heroes = {Hero("A")};
    Build(2);
    probe.recorder = &recording.recorder();
    container().signals().Subscribe(probe, &WaveProbe::Heard);
    EXPECT_EQ(container().Get<game::AudioManager>().Get(), game::AudioManager::instance.Get());
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn button=off", "later button=on", "later waves=1",
                                               "spawn button=on", "later button=on", "later waves=2"}));
    container().signals().Fire(game::SpawnHeroSignal{saver.heroes[0].name});
    EXPECT_EQ(recording.recorder().Starts("wave"), 3) << "a hero that is already out plays it too";
}

TEST_F(UpdateCoinsSignalInstallerTest, WithoutASoundManagerHeroesGoOutSilentlyAndNothingIsMissed) {
    Build(0);
    EXPECT_FALSE(container().Find<game::AudioManager>());
    container().signals().Fire(game::SpawnHeroSignal{});
    EXPECT_TRUE(recording.recorder().calls().empty());
    // The hero controller writes each hero's damage as an error line; nothing else.
    for (const std::string& line : log.Texts(LogLevel::Error)) EXPECT_EQ(line.rfind("Dmg", 0), 0u) << line;
}

TEST_F(UpdateCoinsSignalInstallerTest, OneSpawnSignalPlacesTheHeroThenEnablesTheButtonBeforeLaterHandlers) {
    Build(0);  // no places: only the signal fired here spawns
    container().signals().Fire(game::SpawnHeroSignal{});
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn button=off", "later button=on"}));
    ASSERT_EQ(saver.heroes.size(), 1u);  // no name: a new hero was hired
    EXPECT_EQ(HeroNames(), (std::vector<std::string>{saver.heroes[0].name}));

    calls.clear();
    container().signals().Fire(game::SpawnHeroSignal{saver.heroes[0].name});
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn button=on", "later button=on"}));
    EXPECT_EQ(saver.heroes.size(), 1u);
}

TEST_F(UpdateCoinsSignalInstallerTest, TheSpawnerFiresEveryFrameWhileAPlaceIsFree) {
    saver.heroes = {Hero("A")};
    Build(2);
    Frames(4);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"spawn button=off", "later button=on", "spawn button=on", "later button=on"}));
}

TEST_F(UpdateCoinsSignalInstallerTest, CoinSignalsAddToTheSavedCoinsAndRewriteTheLabel) {
    Build(0);
    saver.soft = 10;
    coinsLabel->SetText("stale");
    container().signals().Fire(UpdateCoinsSignal(0));
    EXPECT_EQ(coinsLabel->text, "10");
    container().signals().Fire(UpdateCoinsSignal(25));
    EXPECT_EQ(saver.soft, 35);
    EXPECT_EQ(coinsLabel->text, "35");
}

TEST_F(UpdateCoinsSignalInstallerTest, ControllersAndSceneObjectsAreHandedOut) {
    saver.picks = 0;
    Build(0);
    auto picks = container().Get<game::PickController>();
    ASSERT_TRUE(picks);
    picks->Add(2);
    EXPECT_EQ(picksLabel->text, "x2");
    EXPECT_EQ(container().Get<game::SpawnPoint>().Get(), spawn);
    EXPECT_EQ(container().Get<game::LevelUpData>().Get(), &levelUp);
    EXPECT_EQ(spawn->_levelUpData.Get(), &levelUp);  // injected before the spawn point was created
    EXPECT_EQ(container().Get<game::CoinsController>().Get(), container().Get<game::CoinsController>().Get());
    EXPECT_EQ(container().Get<game::CastleView>().Get(), castle);
    EXPECT_EQ(container().Get<game::ShowBuildingInfo>().Get(), panel);
    EXPECT_EQ(castle->_signalBus.Get(), &container().signals());
    // Made when the container was built: both are already subscribed to the castle and the panel.
    EXPECT_TRUE(container().Get<game::CastleUpgrader>());
    EXPECT_TRUE(container().Get<game::CastleButton>());
    auto mark = container().Get<game::MarkController>();
    EXPECT_TRUE(mark);
    EXPECT_EQ(mark.Get(), container().Get<game::MarkController>().Get());
    EXPECT_EQ(panel->OnUpgradeClick.Count(), 1u);
    EXPECT_EQ(castleButton->onClick.ListenerCount(), 1u);
}

TEST_F(UpdateCoinsSignalInstallerTest, TheCastleButtonWorksOnceTheCastleIsBuiltAndOpensThePanel) {
    Build(0);
    Frames(1);
    EXPECT_FALSE(castleButton->interactable);
    castleButton->Click();
    EXPECT_FALSE(panel->gameObject().activeSelf());

    castle->BuildCastle();
    EXPECT_TRUE(castleButton->interactable);
    castleButton->Click();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(Entries(), "Castle 1, House 0");
}

TEST_F(UpdateCoinsSignalInstallerTest, TheCastlesCoinsReachTheSavedGameThroughTheSignal) {
    Build(1);
    Seconds(10.5);
    ASSERT_EQ(castle->accumulatedCoins, 50);
    castle->GetCoin();
    EXPECT_EQ(saver.soft, 50);
    EXPECT_EQ(coinsLabel->text, "50");
}

TEST_F(UpdateCoinsSignalInstallerTest, AWholeMainSceneIsWiredWithoutAnError) {
    saver.heroes = {Hero("A")};
    Build(2);
    Frames(5);
    castle->Buy("Castle");
    Frames(5);
    // The hero controller writes each hero's damage as an error line, the castle each building
    // animation (the castle itself, its level-1 look and the extra of level 0); nothing else.
    for (const std::string& line : log.Texts(LogLevel::Error))
        EXPECT_TRUE(line.rfind("Dmg", 0) == 0 || line == "AnimateBuilding") << line;
    EXPECT_EQ(log.Count("AnimateBuilding"), 3);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_EQ(HeroObjects().size(), 4u);
}

TEST_F(UpdateCoinsSignalInstallerTest, TheHeroButtonIsWiredWhenTheFirstSpawnSignalIsHandled) {
    saver.heroes = {Hero("A")};
    Build(1);
    EXPECT_EQ(heroButton->onClick.ListenerCount(), 0u);
    Frames(1);
    EXPECT_EQ(heroButton->onClick.ListenerCount(), 1u);
    Frames(3);
    EXPECT_EQ(heroButton->onClick.ListenerCount(), 1u);
}

}  // namespace
