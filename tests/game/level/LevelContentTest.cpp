// The level parts of the default game's "Main": the camera over its map, the labels at the
// start, and the pointer on the real interface and castle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "../heroes/HeroScene.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRaycast.h"
#include "game/castle/CastleView.h"
#include "game/combat/DamageTaker.h"
#include "game/level/AirStrike.h"
#include "game/level/CameraControl.h"
#include "game/level/CaptureLimit.h"
#include "game/level/LevelChoose.h"
#include "game/level/TowerSkillEffect.h"
#include "game/level/UiManager.h"
#include "game/level/UserActionIcon.h"
#include "game/services/DataManager.h"

using namespace engine;

namespace {

// Tests over the real content in a fresh data folder, with taps sent as pointer input to screen
// positions, so layout, hit testing and game rules are checked together.
class LevelContentTest : public testing_support::WorldTest {
   protected:
    LevelContentTest() : content(HEARTHOLD_CONTENT_DIR), input(PointerOf(world)) {
        heroes_test::RegisterAllTypes();
        // These instances are static and may still hold objects of an earlier test's world. They
        // are emptied before a scene creates its own.
        game::EventManager::instance = nullptr;
        game::NavigationProvider::instance = nullptr;
        game::CastleView::instance = nullptr;
        world.SetSceneSource(content.Scenes());
    }
    // The world quits first, while the data folder is still there. The saver, the time scale and
    // the preferences are static and would reach into the next test: a paused or lost level leaves
    // the time scale at 0. The preferences are closed here because the temporary folder goes with
    // the members, after this body.
    ~LevelContentTest() override {
        if (!world.quitting()) world.Quit();
        game::Game::Data::saver = nullptr;
        Time::SetTimeScale(1);
        Preferences::Close();
    }
    void Start() {
        world.LoadSceneNow("Main");
        Frames(1);
    }
    GameObject* Obj(const std::string& path) const {
        Scene* main = world.FindScene("Main");
        return main ? main->Find(path) : nullptr;
    }
    // A missing object or label gives "?", so the comparison fails with a readable text and
    // nothing is dereferenced.
    std::string Text(const std::string& path) const {
        GameObject* go = Obj(path);
        auto label = go ? go->GetComponent<Label>() : Ref<Label>();
        return label ? label->text : "?";
    }
    // A finger's tap on what the path names, through the pointer.
    void Tap(const std::string& path) {
        // A failed ASSERT ends only this helper, so the calling test goes on to its next check.
        GameObject* go = Obj(path);
        ASSERT_NE(go, nullptr) << path;
        Vec2 at;
        ASSERT_TRUE(UiScreenPoint(*go, at)) << path << " is not on the screen";
        TapAt(at);
    }
    void TapAt(Vec2 screen) {
        // Press and release each get a frame, so the pointer sees the finger go down and come up
        // as two separate steps.
        input.PressPointer(0, screen);
        Frames(1);
        input.ReleasePointer(0, screen);
        Frames(1);
    }

    // The world's input, with the pointer's clicks on the interface behind it.
    static InputSystem& PointerOf(World& w) {
        UiPointer::Of(w);
        return *w.GetSystem<InputSystem>();
    }

    // Declared before the content and the input, so it is made first and removed last of the
    // three.
    testing_support::TempDataFolder data;  // a new game
    Content content;
    InputSystem& input;
};

TEST_F(LevelContentTest, ANewGameShowsItsSavedPicksAndCoinsAndTheCameraFitsTheMap) {
    Start();
    EXPECT_EQ(Text("UI/Picks"), "x1");
    EXPECT_EQ(Text("UI/Coins"), "0");
    EXPECT_FALSE(log.Contains("Have no spawners"));

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto control = cam->GetComponent<game::CameraControl>();
    ASSERT_TRUE(control);
    // The orthographic size is half the view's height, and the half width follows from the aspect.
    // At 540 x 960 that is 0.5625 of the size.
    const float halfW = cam->orthographicSize * cam->aspect(), halfH = cam->orthographicSize;
    const Vec3 at = cam->transform().position();
    // The map fills the view one way and holds it the other.
    if (control->controlType == game::ControlType::ConstantWidth) {
        EXPECT_FLOAT_EQ(halfW * 2, control->maxX - control->minX - 2 * control->offsetX);
        EXPECT_GE(at.y - halfH, control->minY);
        EXPECT_LE(at.y + halfH, control->maxY);
    } else {
        EXPECT_FLOAT_EQ(halfH * 2, control->maxY - control->minY - 2 * control->offsetY);
        EXPECT_GE(at.x - halfW, control->minX);
        EXPECT_LE(at.x + halfW, control->maxX);
    }
    // The castle and the spawn point are in the first view.
    for (const char* path : {"Castle", "SpawnPoint"}) {
        // Viewport coordinates run from 0 to 1 across the view, so a point strictly between them
        // on both axes can be seen.
        Vec3 v = cam->WorldToViewportPoint(Obj(path)->transform().position());
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << path;
    }
}

TEST_F(LevelContentTest, ThePauseButtonPausesAndTheMenuResumes) {
    Start();
    Tap("LevelUI/PauseButton");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Obj("LevelUI/PauseMenu")->activeSelf());
    EXPECT_TRUE(game::UiManager::instance->paused);
    // The time scale is 0 at this point. The tap works only if the interface goes on handling the
    // pointer while the game time stands still.
    Tap("LevelUI/PauseMenu/Resume");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Obj("LevelUI/PauseMenu")->activeSelf());
    EXPECT_FALSE(game::UiManager::instance->paused);
}

TEST_F(LevelContentTest, TheCastleIsBuiltByTappingItsButtonWithoutOpeningThePanel) {
    Start();
    // The button belongs to a pop-up over the castle. The tap must end at the button: if it went
    // on to the castle, UserClick would be logged and the panel would open.
    Tap("Castle/BuildPopUp/BuildButton");
    EXPECT_TRUE(Obj("Castle/Keep")->activeSelf());
    EXPECT_FALSE(Obj("Castle/BuildPopUp")->activeSelf());
    EXPECT_FALSE(Obj("UI/BuildingPanel")->activeSelf());
    EXPECT_FALSE(log.Contains("UserClick"));

    // Tapping the castle itself opens it.
    Camera* cam = Camera::main();
    // The castle lies in the world and not on a canvas, so its screen position comes from the
    // camera. The build pop-up is closed by now and no longer takes the tap.
    TapAt(cam->WorldToScreenPoint(Obj("Castle")->transform().position()).xy());
    EXPECT_TRUE(log.Contains("UserClick"));
    EXPECT_TRUE(Obj("UI/BuildingPanel")->activeSelf());
}

}  // namespace

namespace {

// The menus and the two levels of the default game, played to their end on the manual clock.
class LevelEndContentTest : public LevelContentTest {
   protected:
    // Finds an object in any loaded scene by the scene's name, as Obj looks only in Main. The
    // result is null if the scene or the path is missing.
    GameObject* In(const char* sceneName, const std::string& path) const {
        Scene* s = world.FindScene(sceneName);
        return s ? s->Find(path) : nullptr;
    }
    // Taps a building place of the level, then the build button of its ring, as a player does.
    void Build(const char* sceneName, const std::string& place, const std::string& button) {
        // The place's body is in the world and is tapped through the camera, which opens the ring.
        // The ring's button is an interface element and has a screen point of its own.
        GameObject* body = In(sceneName, place + "/Tower/Body");
        ASSERT_NE(body, nullptr) << place;
        TapAt(Camera::main()->WorldToScreenPoint(body->transform().position()).xy());
        GameObject* press = In(sceneName, place + "/Tower/Ring/" + button);
        ASSERT_NE(press, nullptr) << button;
        // The ring's button exists even while the ring is closed, so finding it is not enough: it
        // must be active together with its parents.
        ASSERT_TRUE(press->activeInHierarchy()) << place << ": the ring did not open";
        Vec2 at;
        ASSERT_TRUE(UiScreenPoint(*press, at));
        TapAt(at);
        // What is built replaces the empty place, so the old Tower must no longer be found under
        // it.
        ASSERT_EQ(In(sceneName, place + "/Tower"), nullptr) << place << ": nothing was built";
    }
};

TEST_F(LevelEndContentTest, WinningLevel1OpensLevel2OnTheSelectionAfterARestart) {
    world.LoadSceneNow("Level1");
    Frames(1);
    GameObject* victory = In("Level1", "LevelUI/VictoryMenu");
    ASSERT_NE(victory, nullptr);
    auto label = [&](const char* path) { return In("Level1", path)->GetComponent<Label>()->text; };
    EXPECT_EQ(label("LevelUI/Timer/Max"), "4");
    // These three towers have to be enough to win, so a change to the units, the waves or the map
    // can break this test too.
    Build("Level1", "Place1", "Archers");
    Build("Level1", "Place2", "Barracks");
    Build("Level1", "Place3", "Archers");
    Frames(1);
    for (const char* tower : {"Place1/ArcherTower", "Place2/Barracks", "Place3/ArcherTower"})
        EXPECT_NE(In("Level1", tower), nullptr) << tower;
    // Long enough for all four waves to come and be beaten, as the wave label shows below.
    Seconds(100);
    EXPECT_TRUE(victory->activeSelf());
    EXPECT_FALSE(In("Level1", "LevelUI/DefeatMenu")->activeSelf());
    EXPECT_EQ(label("LevelUI/Timer/Wave"), "4");
    EXPECT_TRUE(std::filesystem::exists(data.path / "GameProgress.dat"));
    world.Quit();
    Frames(1);
    // The time scale is static and belongs to no world, so the next run must not inherit what the
    // end of the level left behind.
    Time::SetTimeScale(1);

    // Reads the same data folder through a world of its own, so what it knows of the victory can
    // only come from the file.
    World again;  // the next run of the game
    // The static bus still belongs to the first world, which is alive until the test ends.
    game::EventManager::instance = nullptr;
    again.SetSceneSource(content.Scenes());
    again.LoadSceneNow("LevelSelect");
    again.RunFrames(2, 0.02);
    auto choose = again.FindObjectOfType<game::LevelChoose>();
    ASSERT_TRUE(choose);
    // Level1 has index 0, so winning it opens index 1. Level2 is shown, and two levels have active
    // toggles.
    EXPECT_EQ(choose->maxActiveLevelIdx, 1);
    ASSERT_TRUE(choose->currentLevel);
    EXPECT_EQ(choose->currentLevel->name(), "Level2");
    EXPECT_EQ(choose->activeToggles.size(), 2u);
    ASSERT_TRUE(game::DataManager::instance);
    EXPECT_EQ(game::DataManager::instance->progress.openedLevels, (std::vector<std::string>{"Level1"}));
    EXPECT_EQ(game::DataManager::instance->progress.lastCompetedLevel, "Level1");
    again.Quit();
    again.RunFrames(1, 0.02);
}

TEST_F(LevelEndContentTest, Level2WithoutTowersIsLostWhenTheEighthRaiderIsThroughAndWritesNothing) {
    world.LoadSceneNow("Level2");
    Frames(1);
    // Nothing is built, so nothing stops the raiders, and the defeat must come within this minute.
    Seconds(60);
    EXPECT_TRUE(In("Level2", "LevelUI/DefeatMenu")->activeSelf());
    EXPECT_FALSE(In("Level2", "LevelUI/VictoryMenu")->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    // Progress is saved on a victory only. With the new data folder, the file must not exist after
    // a defeat.
    EXPECT_FALSE(std::filesystem::exists(data.path / "GameProgress.dat"));
    EXPECT_FALSE(log.Contains("Have no spawners"));
}

TEST_F(LevelEndContentTest, EachWalkerOfTheLevelsIsCapturedOnceAndOnlyByItsBody) {
    // A walker's sword sensor is no trigger: the flag takes the walker by its body, once.
    world.LoadSceneNow("Level1");
    Frames(1);
    auto limit = world.FindObjectOfType<game::CaptureLimit>();
    ASSERT_TRUE(limit);
    const Vec3 flag = In("Level1", "CapturePoint")->transform().position();
    // The limit keeps counting over both kinds, so 1 is expected after the first and 2 after the
    // second. A walker taken twice would put the count ahead.
    int expected = 0;
    for (const char* kind : {"units/Bandit", "units/Brute"}) {
        SCOPED_TRACE(kind);
        // Created three units beside the flag and moved onto it only later, so the walker enters
        // the point and does not start inside it.
        Ref<GameObject> walker = &Instantiate(content.LoadTemplate(kind), {flag.x + 3, flag.y, 0}, Quat{}, nullptr);
        Frames(2);
        walker->transform().SetPosition(flag);
        Frames(3);
        EXPECT_FALSE(walker) << "taken off the map";
        EXPECT_EQ(limit->captured, ++expected);
    }
}

TEST_F(LevelEndContentTest, TheMenusLeadToTheLevelsAndBack) {
    world.LoadSceneNow("MainMenu");
    Frames(1);
    game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, "OpenCredits");
    // Checked without a frame in between: the menu answers while the event is being sent.
    EXPECT_TRUE(In("MainMenu", "Menu/Settings")->activeSelf());
    game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, "Start");
    // The event only asks for the new scene. The frames let the load go through and the old scene
    // disappear.
    Frames(2);
    ASSERT_NE(world.FindScene("LevelSelect"), nullptr);
    EXPECT_EQ(world.FindScene("MainMenu"), nullptr);
    // The same text means something else on this screen: it starts the level shown, which is
    // Level1 in a new game.
    game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, "Start");
    Frames(2);
    ASSERT_NE(world.FindScene("Level1"), nullptr);
    game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, "Back");
    Frames(2);
    EXPECT_NE(world.FindScene("LevelSelect"), nullptr);
}

}  // namespace

namespace {

TEST_F(LevelContentTest, TheFlagButtonOnTheCastleMapLeadsToTheLevelSelection) {
    Start();
    Tap("LevelUI/LevelsButton");
    // The load follows the tap, and these frames let it replace Main.
    Frames(2);
    EXPECT_EQ(world.FindScene("Main"), nullptr);
    ASSERT_NE(world.FindScene("LevelSelect"), nullptr);
    EXPECT_TRUE(world.FindObjectOfType<game::LevelChoose>());
}

}  // namespace

namespace {

// The spell and tower skill templates of the default game, copied into a small scene with a
// camera, the pointer routing and a canvas. The screen is 540 x 960 pixels and the camera at
// the origin sees 10 world units of height: 96 pixels a unit.
class SpellContentTest : public LevelContentTest {
   protected:
    // Builds a small level by hand and loads no scene, so nothing but the copied template acts in
    // it.
    SpellContentTest() {
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 5;
        scene.CreateObject("Level").AddComponent<game::UiManager>();
        // Templates that belong to the interface are copied under this canvas; without it they
        // would have no screen position to tap.
        canvas = &scene.CreateObject("LevelUI");
        canvas->AddComponent<Canvas>();
    }
    // From world to pixels: (0, 0) is the middle of the screen at (270, 480), and (1.2, -2)
    // becomes (385.2, 288).
    static Vec2 ScreenOf(Vec2 world) { return {270 + 96 * world.x, 480 + 96 * world.y}; }
    GameObject* canvas = nullptr;
};

TEST_F(SpellContentTest, EveryLevelTemplateLoadsAndCopies) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content.root() / "templates" / "level")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        GameObject* original = nullptr;
        // A template that fails to load is reported and skipped, so one bad file does not hide the
        // state of the others.
        EXPECT_NO_THROW(original = &content.LoadTemplate("level/" + name));
        if (!original) continue;
        // A RectTransform marks an interface element, which needs the canvas as its parent.
        // Anything else goes to the top of the scene.
        const bool onCanvas = original->GetComponent<RectTransform>() != nullptr;
        GameObject& copy = Instantiate(*original, scene, onCanvas ? &canvas->transform() : nullptr);
        EXPECT_EQ(copy.name(), name);
        ++n;
    }
    // Without this the test would pass on a folder in which no template was found.
    EXPECT_GE(n, 6);
    Frames(2);
    // The skills were copied without a tower: each says so, once, and goes.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "This tower can not use attack skills"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "This tower can not use heal skills"));
    EXPECT_FALSE(world.FindObjectOfType<game::TowerSkillEffect>());
}

TEST_F(SpellContentTest, TheAirStrikeIconPlacesAStrikeThatHitsARaider) {
    GameObject& iconGo = Instantiate(content.LoadTemplate("level/SpellAirStrike"), scene, &canvas->transform());
    auto icon = iconGo.GetComponent<game::UserActionIcon>();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->highlightIcon && icon->cooldownIcon && icon->cooldownText);
    // In the copy these references must lead to its own children. If they still led to the
    // template's parts, the icon would change objects that nobody sees.
    for (Transform* part :
         {&icon->highlightIcon->transform(), &icon->cooldownIcon->transform(), &icon->cooldownText->transform()})
        EXPECT_EQ(part->parent(), &iconGo.transform()) << part->gameObject().name();
    GameObject& raider = Instantiate(content.LoadTemplate("units/Raider"), scene);
    raider.transform().SetPosition({1, -2, 0});
    auto hp = raider.GetComponent<game::DamageTaker>();
    Frames(1);
    ASSERT_FALSE(icon->highlightIcon->activeSelf());

    Vec2 at;
    ASSERT_TRUE(UiScreenPoint(iconGo, at));
    // The first tap picks the spell: the icon lights up and a strike waits for its target. The
    // second tap, on the map, sets it off and starts the cooldown.
    TapAt(at);
    EXPECT_TRUE(icon->highlightIcon->activeSelf());
    auto strike = world.FindObjectOfType<game::AirStrike>();
    ASSERT_TRUE(strike);
    // Read now, as the strike is gone by the time the hit points are checked.
    const int damage = strike->damage;
    // Each delay stands for one hit, hence twice the damage below.
    ASSERT_EQ(strike->delaysBeforeDamage.size(), 2u);
    // The target is 0.2 units beside the raider, so the strike must hit by its radius and not only
    // the exact spot.
    TapAt(ScreenOf({1.2f, -2}));
    EXPECT_EQ(icon->myState, game::UserActionIcon::MyState::Cooldown);
    EXPECT_TRUE(icon->cooldownIcon->activeSelf());
    Seconds(3);
    EXPECT_FALSE(world.FindObjectOfType<game::AirStrike>());
    // The raider must outlive both hits, or there would be no hit points left to compare.
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->currentHitpoints, hp->hitpoints - 2 * damage);
    // The label shows whole seconds, and three of them have passed since the cooldown began.
    EXPECT_EQ(icon->cooldownText->text, std::to_string(static_cast<int>(icon->cooldown) - 3));
}

}  // namespace
