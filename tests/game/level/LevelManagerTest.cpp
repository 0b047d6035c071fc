/*
 * Checks what the level rules do in their first frames. One test uses the full level scene, where
 * the saved coins and picks reach the labels. The other uses a world holding only the bus and the
 * rules, where the missing spawn points are logged as an error and the frames still run.
 */
#include <gtest/gtest.h>

#include "LevelScene.h"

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
        // The instance is static and outlives a test's world, so it is cleared before this world's
        // bus is added.
        game::EventManager::instance = nullptr;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
    }
};

TEST_F(BareLevelTest, ASceneWithoutHeroSpawnPointsSaysSoAndGoesOn) {
    game::LevelManager& rules = scene.CreateObject("Level").AddComponent<game::LevelManager>();
    Frames(2);
    EXPECT_EQ(rules.spawnNumbers, 0);
    EXPECT_FALSE(rules.uiManager);
    // The whole error list is compared after two frames, so the message must come exactly once.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Have no spawners"}));
}

}  // namespace
