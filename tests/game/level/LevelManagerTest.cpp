#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelScene.h"
#include "game/heroes/SpawnPoint.h"

using namespace engine;

namespace {

class LevelManagerTest : public level_test::LevelSceneTest {};

TEST_F(LevelManagerTest, AtTheStartTheLabelsShowTheSavedCoinsAndPicks) {
    saver.soft = 35;
    saver.picks = 2;
    BuildScene(0);
    // Nothing has written the labels yet: their text is whatever the scene had.
    EXPECT_EQ(coinsLabel->text, "");
    EXPECT_EQ(picksLabel->text, "");
    Frames(1);
    EXPECT_EQ(coinsLabel->text, "35");
    EXPECT_EQ(picksLabel->text, "x2");
    EXPECT_EQ(coinsView->Points, 35);
    EXPECT_EQ(saver.soft, 35);
    EXPECT_EQ(saver.picks, 2);
    EXPECT_EQ(levelManager->spawnNumbers, 1);
    EXPECT_EQ(levelManager->uiManager.Get(), uiManager);
    EXPECT_FALSE(log.Contains("Have no spawners"));
}

class BareLevelTest : public testing_support::WorldTest {
   protected:
    BareLevelTest() {
        game::EventManager::instance = nullptr;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
    }
};

TEST_F(BareLevelTest, ASceneWithoutHeroSpawnPointsSaysSoAndGoesOn) {
    game::LevelManager& rules = scene.CreateObject("Level").AddComponent<game::LevelManager>();
    Frames(2);
    EXPECT_EQ(rules.spawnNumbers, 0);
    EXPECT_FALSE(rules.uiManager);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Have no spawners"}));
}

}  // namespace

namespace {

// The victory rule: one "AllEnemiesAreDead" per spawner counts it down.
class VictoryRuleTest : public BareLevelTest {
   protected:
    // Everything under one root, so that a case can be cleared away.
    GameObject& Build(int spawners, bool triggered) {
        GameObject& root = scene.CreateObject("Case");
        for (int i = 0; i < spawners; ++i)
            scene.CreateObject("Spawn" + std::to_string(i), &root.transform()).AddComponent<game::SpawnPoint>();
        rules = &scene.CreateObject("Level", &root.transform()).AddComponent<game::LevelManager>();
        rules->triggered = triggered;
        spy = &scene.CreateObject("Spy", &root.transform()).AddComponent<level_test::EventSpy>();
        Frames(1);
        return root;
    }
    // How many "Victory" each "AllEnemiesAreDead" in turn brought.
    std::vector<int> VictoriesPerDeadSpawner(int raises) {
        std::vector<int> out;
        for (int i = 0; i < raises; ++i) {
            spy->heard.clear();
            game::EventManager::TriggerEvent(game::EventNames::AllEnemiesAreDead);
            int victories = 0;
            for (const auto& h : spy->heard) victories += h.name == "Victory" && !h.obj && !h.hasParam;
            out.push_back(victories);
        }
        return out;
    }
    game::LevelManager* rules = nullptr;
    level_test::EventSpy* spy = nullptr;
};

TEST_F(VictoryRuleTest, TheLastSpawnerRunningDryWinsAndEveryLaterOneWinsAgain) {
    struct Case {
        int spawners;
        bool triggered;
        std::vector<int> victories;
    };
    const Case cases[] = {
        {3, false, {0, 0, 1, 1}},
        {1, false, {1, 1}},
        {0, false, {1}},  // no spawner counted: the first report already wins
        {2, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spawners << " spawners, triggered " << c.triggered);
        GameObject& root = Build(c.spawners, c.triggered);
        EXPECT_EQ(rules->spawnNumbers, c.spawners);
        EXPECT_EQ(VictoriesPerDeadSpawner(static_cast<int>(c.victories.size())), c.victories);
        EXPECT_EQ(rules->spawnNumbers, c.spawners - static_cast<int>(c.victories.size()));
        Destroy(root);
        Frames(1);
    }
}

}  // namespace
