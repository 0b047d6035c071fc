#include <gtest/gtest.h>

#include "../heroes/HeroScene.h"
#include "game/castle/CoinsController.h"
#include "game/castle/UpdateCoinsSignal.h"
#include "game/foundation/SpawnHeroSignal.h"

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

// The sound manager's wave sound.
class FakeAudio : public Object {
   public:
    void WaveStart() {
        if (journal) journal->push_back("wave button=" + ButtonState());
    }
};

class InstallerWithAudio : public UpdateCoinsSignalInstaller {
   public:
    FakeAudio* audio = nullptr;

   protected:
    void BindAudioManager(di::Container& c) override { c.Instance(*audio); }
    void SubscribeWaveStart(di::Container& c) override { c.Subscribe<game::SpawnHeroSignal>(&FakeAudio::WaveStart); }
};

class UpdateCoinsSignalInstallerTest : public heroes_test::HeroSceneTest {
   protected:
    UpdateCoinsSignalInstallerTest() {
        journal = &calls;
        adventurer->AddComponent<SpawnProbe>();
    }
    ~UpdateCoinsSignalInstallerTest() override {
        journal = nullptr;
        watchedButton = nullptr;
    }
    UpdateCoinsSignalInstaller& AddInstaller(GameObject& context) override {
        auto& i = context.AddComponent<InstallerWithAudio>();
        i.audio = &audio;
        return i;
    }
    void Build(int maxSpawns) {
        BuildScene(maxSpawns);
        watchedButton = heroButton;
    }

    std::vector<std::string> calls;
    FakeAudio audio;
};

TEST_F(UpdateCoinsSignalInstallerTest, OneSpawnSignalPlacesTheHeroThenEnablesTheButtonThenPlaysTheWave) {
    Build(0);  // no places: only the signal fired here spawns
    container().signals().Fire(game::SpawnHeroSignal{});
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn button=off", "wave button=on"}));
    ASSERT_EQ(saver.heroes.size(), 1u);  // no name: a new hero was hired
    EXPECT_EQ(HeroNames(), (std::vector<std::string>{saver.heroes[0].name}));

    calls.clear();
    container().signals().Fire(game::SpawnHeroSignal{saver.heroes[0].name});
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn button=on", "wave button=on"}));
    EXPECT_EQ(saver.heroes.size(), 1u);
}

TEST_F(UpdateCoinsSignalInstallerTest, TheSpawnerFiresEveryFrameWhileAPlaceIsFree) {
    saver.heroes = {Hero("A")};
    Build(2);
    Frames(4);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"spawn button=off", "wave button=on", "spawn button=on", "wave button=on"}));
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
