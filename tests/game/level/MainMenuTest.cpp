/*
 * Drives the main menu through ButtonPressed events and checks what each text does. The fixture
 * starts with the credits hidden and runs one frame before a test presses anything. Effects on the
 * credits show at once, while scene loads and quitting are checked after a further frame.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/level/MainMenu.h"

using namespace engine;

namespace {

class MainMenuTest : public level_test::MenuTest {
   protected:
    MainMenuTest() {
        credits = &scene.CreateObject("Credits");
        credits->SetActive(false);
        menu = &scene.CreateObject("Menu").AddComponent<game::MainMenu>();
        menu->startSceneName = "LevelSelect";
        menu->creditsMenu = credits;
        Frames(1);
    }
    game::MainMenu* menu = nullptr;
    GameObject* credits = nullptr;
};

TEST_F(MainMenuTest, CreditsOpenAndCloseAndOtherTextsDoNothing) {
    Press("OpenCredits");
    EXPECT_TRUE(credits->activeSelf());
    // The credits are open here, so a text wrongly taken for a close would show; "opencredits"
    // also pins that case matters.
    for (const char* other : {"Next", "Back", "", "opencredits"}) {
        Press(other);
        EXPECT_TRUE(credits->activeSelf()) << other;
    }
    // Sent with no text at all, so the handler gets a null parameter rather than an empty string.
    game::EventManager::TriggerEvent(game::EventNames::ButtonPressed);
    Press("CloseCredits");
    EXPECT_FALSE(credits->activeSelf());
    Frames(1);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(world.quitting());
}

TEST_F(MainMenuTest, StartLoadsTheStartSceneWithoutSceneQuit) {
    Press("Start");
    // The spy goes with this scene at the end of the frame.
    for (const auto& h : spy->heard) EXPECT_NE(h.name, "SceneQuit");
    Frames(1);
    EXPECT_EQ(loads, (std::vector<std::string>{"LevelSelect"}));
    EXPECT_NE(world.FindScene("LevelSelect"), nullptr);
    EXPECT_EQ(world.FindScene("Test"), nullptr);
}

TEST_F(MainMenuTest, QuitEndsTheRun) {
    Press("Quit");
    Frames(1);
    EXPECT_TRUE(world.quitting());
    EXPECT_TRUE(loads.empty());
}

TEST_F(MainMenuTest, AMenuSwitchedOffHearsNoButtons) {
    menu->SetEnabled(false);
    Press("OpenCredits");
    // The credits began hidden, so staying hidden means the press was not acted on.
    EXPECT_FALSE(credits->activeSelf());
}

}  // namespace
