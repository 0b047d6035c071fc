// The pointer routing, pause and scene changes of a playing scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "LevelScene.h"
#include "engine/storage/RecordFile.h"
#include "game/heroes/HealHome.h"
#include "game/heroes/HealHomeView.h"
#include "game/level/Tower.h"
#include "game/monsters/MonsterReward.h"
#include "game/monsters/ObstacleView.h"
#include "game/services/DataManager.h"

using namespace engine;
using heroes_test::Hero;
using Lines = std::vector<std::string>;

namespace {

// Sets up one clickable object for each kind the pointer routing tells apart, at known spots, so
// that a test picks a rule by the place it presses. The tests run Start, then press or raise an
// event, and compare what Heard returns or where the camera ends up.
class UiManagerTest : public level_test::LevelSceneTest {
   protected:
    std::vector<GameObject*> BuildLevelScene() override {
        std::vector<GameObject*> roots;
        GameObject& tower = scene.CreateObjectDeferred("Tower");
        tower.transform().SetPosition({1.5f, 3.5f, 0});
        tower.AddComponent<game::Tower>();
        // The collider sits on a child, so the test can tell the tower's own object from the
        // object that was hit.
        Clickable("Base", {1.5f, 3.5f}, &tower.transform());

        GameObject& lootGo = scene.CreateObjectDeferred("Loot");
        lootGo.transform().SetPosition({1.5f, -3.5f});
        loot = &lootGo.AddComponent<game::MonsterReward>();
        loot->CoinsCount = 15;
        loot->ItemReward = "Sword2";
        Clickable("Tap", {1.5f, -3.5f}, &lootGo.transform());

        road = &scene.CreateObjectDeferred("Road");
        // A hidden road makes the press on the rock count for nothing; the first test shows the
        // road later to see the press go through.
        road->SetActive(false);
        GameObject& rockGo = Clickable("Rock", {-1.5f, -3.5f});
        rockGo.AddComponent<game::ObstacleView>().Road = road;

        resting = &scene.CreateObjectDeferred("Resting");
        resting->SetActive(false);
        GameObject& homeGo = Clickable("Home", {0, -2});
        home = &homeGo.AddComponent<game::HealHomeView>();

        GameObject& goblin = scene.CreateObjectDeferred("Goblin");
        goblin.transform().SetPosition({1.5f, 1});
        goblin.AddComponent<game::AiBehavior>();
        Clickable("Body", {1.5f, 1}, &goblin.transform());

        Clickable("Sign", {-1.5f, 1});
        // Bush and Fence are made without the UnitInfo tag. Bush stands alone, so a press there
        // finds no object; Fence shares its spot with the tagged Flag, so a press must go past it
        // to Flag.
        Clickable("Bush", {0, 1}, nullptr, false);
        Clickable("Fence", {0, 3.5f}, nullptr, false);
        Clickable("Flag", {0, 3.5f});

        for (GameObject* go : {&tower, &lootGo, road, &rockGo, resting, &homeGo, &goblin}) roots.push_back(go);
        for (const char* name : {"Sign", "Bush", "Fence", "Flag"}) roots.push_back(scene.Find(name));
        return roots;
    }

    void Start() {
        BuildScene(0);
        Frames(1);
        log.Clear();
    }
    // Down in this frame: what the routing made of it, and whether a drag started.
    void Press(Vec2 world) {
        input.PressPointer(0, Screen(world));
        Frames(1);
    }
    void Release(Vec2 world) {
        input.ReleasePointer(0, Screen(world));
        Frames(1);
    }

    game::MonsterReward* loot = nullptr;
    GameObject* road = nullptr;
    GameObject* resting = nullptr;
    game::HealHomeView* home = nullptr;
};

// Runs the same press over a table of spots, with the expected event and whether a camera drag
// begins. In the table a drag goes with the presses that name no object but still raise the event.
// The rock with its hidden road gives neither event nor drag.
TEST_F(UiManagerTest, AWorldPressResolvesTheFirstUnitInfoColliderInItsOrder) {
    Start();
    home->Hero = resting;
    struct Case {
        const char* what;
        Vec2 at;
        Lines events;
        bool drag;
    } cases[] = {
        {"a tower: the tower's object, not the collider's", {1.5f, 3.5f}, {"UserClick Tower -"}, false},
        {"the castle", {-1.5f, 3.5f}, {"UserClick Castle -"}, false},
        {"a rock whose road is hidden: dropped", {-1.5f, -3.5f}, {}, false},
        {"loot: paid and collected, no object", {1.5f, -3.5f}, {"UserClick - -"}, true},
        {"a heal home: the hero resting there", {0, -2}, {"UserClick Resting -"}, false},
        {"a unit: the unit's object", {1.5f, 1}, {"UserClick Goblin -"}, false},
        {"anything else tagged: its own object", {-1.5f, 1}, {"UserClick Sign -"}, false},
        {"an untagged collider is passed over", {0, 3.5f}, {"UserClick Flag -"}, false},
        {"only untagged colliders: no object", {0, 1}, {"UserClick - -"}, true},
        {"empty ground: no object", {0, -0.5f}, {"UserClick - -"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.at);
        EXPECT_EQ(Heard(), c.events);
        EXPECT_EQ(uiManager->cameraIsDragged, c.drag);
        Release(c.at);
        EXPECT_FALSE(uiManager->cameraIsDragged);
        // Counted after the release, so a second event raised on letting go would be noticed too.
        EXPECT_EQ(log.Count("UserClick"), c.events.empty() ? 0 : 1);
        log.Clear();
    }

    // A rock whose road shows falls through to the later rules.
    road->SetActive(true);
    Tap({-1.5f, -3.5f});
    EXPECT_EQ(Heard(), (Lines{"UserClick Rock -"}));
    // An empty heal home has no one to show: no object, and a drag.
    home->Hero = nullptr;
    Press({0, -2});
    EXPECT_EQ(Heard(), (Lines{"UserClick - -"}));
    EXPECT_TRUE(uiManager->cameraIsDragged);
}

TEST_F(UiManagerTest, ALootPressPaysThroughTheCoinSignalCollectsItAndDragsTheCamera) {
    // Set before Start so that the level begins with 5 coins; the loot holds 15, and both the
    // stored amount and the label must then read 20.
    saver.soft = 5;
    Start();
    Ref<GameObject> lootObject = &loot->gameObject();
    Press({1.5f, -3.5f});
    EXPECT_EQ(saver.soft, 20);
    EXPECT_EQ(coinsLabel->text, "20");
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Sword2"}));
    EXPECT_TRUE(loot->collected());
    EXPECT_EQ(Heard(), (Lines{"UserClick - -"}));
    EXPECT_TRUE(uiManager->cameraIsDragged);
    Release({1.5f, -3.5f});

    // Collected loot no longer takes a press: the next one lands on the ground.
    Tap({1.5f, -3.5f});
    EXPECT_EQ(saver.soft, 20);
    EXPECT_EQ(saver.inventory.size(), 1u);
    EXPECT_EQ(Heard(), (Lines{"UserClick - -"}));
    // Collecting marks the loot at once but may leave the object for a while; within this second
    // it must be gone.
    Seconds(1);
    EXPECT_FALSE(lootObject);
}

TEST_F(UiManagerTest, AnEmptyGroundPressDragsTheCameraTheOppositeWayUntilReleased) {
    Start();
    const Vec2 down = Screen({0, -0.5f});
    input.PressPointer(0, down);
    Frames(1);
    EXPECT_EQ(Heard(), (Lines{"UserClick - -"}));
    // The drag keeps the screen point of the press, and the camera moves by the pointer's distance
    // from it. The pointer is still there, so the camera has not moved yet.
    EXPECT_EQ(uiManager->dragOrigin, Vec3(down));
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0);

    // 100 pixels right and 200 up of a 1000 x 2000 screen: a request of (-0.1, -0.1) viewport
    // units a frame, twice that in world units at drag speed 2, for as long as it is held there.
    input.MovePointer(down + Vec2{100, 200});
    Frames(1);
    EXPECT_NEAR(camera->transform().position().x, -0.2f, 1e-5f);
    EXPECT_NEAR(camera->transform().position().y, -0.2f, 1e-5f);
    // Three frames at the held position make 3 x -0.2 = -0.6: the distance is measured from where
    // the press began, not from the last frame, so the view keeps moving while the pointer rests.
    Frames(2);
    EXPECT_NEAR(camera->transform().position().x, -0.6f, 1e-5f);
    EXPECT_NEAR(camera->transform().position().y, -0.6f, 1e-5f);
    EXPECT_EQ(control->moveX, 0);  // each request is carried out once

    input.ReleasePointer(0, down + Vec2{100, 200});
    Frames(3);
    EXPECT_FALSE(uiManager->cameraIsDragged);
    EXPECT_NEAR(camera->transform().position().x, -0.6f, 1e-5f);
}

TEST_F(UiManagerTest, APressOnAUnitDoesNotDragTheCamera) {
    Start();
    input.PressPointer(0, Screen({1.5f, 1}));
    Frames(1);
    input.MovePointer(Screen({0, 0}));
    Frames(3);
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
}

TEST_F(UiManagerTest, InterfacePressesRaiseUserUiClickWithTheFirstActionIconOrNothing) {
    Start();
    // A bar over the unit at world (1.5, 1), screen (800, 1200), with an icon on it.
    GameObject& bar = Panel("Bar", {800, 1200}, {400, 100});
    GameObject& icon = Panel("Spell", {900, 1200}, {80, 80});
    icon.SetTag(game::TagNames::ActionIcon);
    GameObject& badge = Panel("Badge", {900, 1200}, {40, 40});  // over the icon, untagged
    for (GameObject* go : {&bar, &icon, &badge}) scene.FinishConstruction(*go);

    // The bar spans x from 600 to 1000 and the icon from 860 to 940, so 700 meets the bar alone,
    // while 900 meets the badge, the icon and the bar. The untagged badge on top must not hide the
    // icon behind it.
    TapScreen({700, 1200});
    EXPECT_EQ(Heard(), (Lines{"UserUiClick - -"}));
    EXPECT_FALSE(log.Contains("UserClick"));

    input.PressPointer(0, {900, 1200});
    Frames(1);
    EXPECT_EQ(Heard(), (Lines{"UserUiClick Spell -"}));
    EXPECT_FALSE(uiManager->cameraIsDragged);
    input.ReleasePointer(0, {900, 1200});
    Frames(1);

    // Without an action icon the press is nobody's, and drags the camera.
    icon.SetTag("Untagged");
    input.PressPointer(0, {900, 1200});
    Frames(1);
    EXPECT_EQ(Heard(), (Lines{"UserUiClick - -"}));
    EXPECT_TRUE(uiManager->cameraIsDragged);
}

TEST_F(UiManagerTest, AButtonOutsideTheCanvasesIsInterfaceOverTheUnitBeneathIt) {
    Start();
    GameObject& coin = scene.CreateObject("Coin");
    coin.transform().SetPosition({1.5f, 1, 0});  // over the goblin
    int taken = 0;
    coin.AddComponent<Button>().onClick.AddListener([&] { ++taken; });
    Tap({1.5f, 1});
    EXPECT_EQ(Heard(), (Lines{"UserUiClick - -"}));
    EXPECT_EQ(taken, 1);
}

TEST_F(UiManagerTest, WhilePausedPressesDoNothingAtAll) {
    Start();
    game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, "Pause");
    EXPECT_EQ(Heard(), (Lines{"GamePaused - True"}));
    // While the game runs these three spots would start a drag, report the goblin and pay out the
    // loot, so the loop covers one effect of each kind. The pointer is also moved, as a drag would
    // shift the camera only then.
    for (Vec2 at : {Vec2{0, -0.5f}, Vec2{1.5f, 1}, Vec2{1.5f, -3.5f}}) {
        input.PressPointer(0, Screen(at));
        Frames(1);
        input.MovePointer(Screen(at) + Vec2{300, 300});
        Frames(2);
        EXPECT_FALSE(uiManager->cameraIsDragged);
        input.ReleasePointer(0, Screen(at));
        Frames(1);
    }
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(log.Contains("UserClick"));
    EXPECT_FALSE(loot->collected());
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
    // The pause menu covers the screen, and still nothing is heard.
    TapScreen({500, 1000});
    EXPECT_TRUE(Heard().empty());
}

TEST_F(UiManagerTest, PauseAndResumeButtonsSwitchTimeTheMenuAndTellTheBus) {
    Start();
    using game::EventManager;
    namespace E = game::EventNames;
    // Events are handled inside the call, so the results are checked without stepping a frame.
    EventManager::TriggerEvent(E::ButtonPressed, nullptr, "Pause");
    EXPECT_TRUE(uiManager->paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_EQ(Heard(), (Lines{"GamePaused - True"}));
    const float before = Time::time();
    // Frames still run in a pause, but with a time scale of 0 they add nothing to the game time.
    Frames(10);
    EXPECT_EQ(Time::time(), before);

    EventManager::TriggerEvent(E::ButtonPressed, nullptr, "Resume");
    EXPECT_FALSE(uiManager->paused);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(Heard(), (Lines{"GamePaused - False"}));

    // Texts it does not know, and no text at all, change nothing.
    EventManager::TriggerEvent(E::ButtonPressed, nullptr, "Start");
    EventManager::TriggerEvent(E::ButtonPressed, nullptr);
    Frames(1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(uiManager->paused);

    // ResumeGame, bound to a button, leaves the pause too (and says so twice).
    uiManager->GoToPauseMenu();
    // Drops the event raised by entering the pause, so that the next check sees the resume alone.
    Heard();
    uiManager->ResumeGame();
    EXPECT_EQ(Heard(), (Lines{"GamePaused - False", "GamePaused - False"}));
    EXPECT_FALSE(pauseMenu->activeSelf());
}

TEST_F(UiManagerTest, PauseAndResumeThroughTheInterfaceButtonsAsThePointerPressesThem) {
    // The pause button in a corner, the resume button on the pause menu: configured calls.
    Start();
    GameObject* pauseButton = &Panel("Pause", {900, 1900}, {100, 100});
    // The call is stored as an object and a method name and reaches the manager by that name, so
    // renaming GoToPauseMenu or ResumeGame alone would break the buttons.
    pauseButton->AddComponent<Button>().calls = {{&uiManager->gameObject(), "GoToPauseMenu", ""}};
    GameObject* resumeButton = &Panel("Resume", {500, 1000}, {300, 100}, pauseMenu);
    resumeButton->AddComponent<Button>().calls = {{&uiManager->gameObject(), "ResumeGame", ""}};
    scene.FinishConstruction(*pauseButton);
    scene.FinishConstruction(*resumeButton);

    TapScreen({900, 1900});
    EXPECT_TRUE(uiManager->paused);
    EXPECT_TRUE(pauseMenu->activeSelf());
    // The routing hears the press before the button's click pauses the game. The press on Resume
    // comes during the pause and thus raises no UserUiClick of its own.
    EXPECT_EQ(Heard(), (Lines{"UserUiClick - -", "GamePaused - True"}));

    TapScreen({500, 1000});
    EXPECT_FALSE(uiManager->paused);
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(Heard(), (Lines{"GamePaused - False", "GamePaused - False"}));
    // The drag the pause press began ended with the resume press: the camera stays.
    Frames(3);
    EXPECT_FALSE(uiManager->cameraIsDragged);
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
}

// Empty scenes of any name.
class Empty final : public SceneBuilder {
   public:
    // Adds no objects, so a scene it built can be recognised by an object count of zero.
    float Step(Scene&) override { return 1; }
};

// Hears "SceneQuit" and notes which scenes are loaded at that moment.
class QuitWatch : public Component {
   public:
    std::vector<std::string> scenesAtQuit;
    void OnEnable() override {
        game::EventManager::StartListening(game::EventNames::SceneQuit, this, &QuitWatch::SceneQuit);
    }
    void OnDisable() override {
        game::EventManager::StopListening(game::EventNames::SceneQuit, this, &QuitWatch::SceneQuit);
    }
    // The names are taken during the event itself, since a look afterwards could not show whether
    // the level was still loaded when it was raised.
    void SceneQuit(game::EventObject, const std::string*) {
        for (auto& s : scene().world()->Scenes()) scenesAtQuit.push_back(s->name());
    }
};

class SceneChangeTest : public UiManagerTest {
   protected:
    // Leaves the level from its pause menu by the button text, which loads `expected`.
    void LeaveBy(const char* button, const char* expected) {
        world.SetSceneSource(
            [](std::string_view) -> std::unique_ptr<SceneBuilder> { return std::make_unique<Empty>(); });
        Start();
        auto& watch = scene.CreateObject("Watch").AddComponent<QuitWatch>();
        // Entering the pause first sets the time scale to 0, so the later check for 1 shows that
        // leaving the level puts it back.
        uiManager->GoToPauseMenu();
        Heard();
        game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, button);
        EXPECT_EQ(Heard(), (Lines{"SceneQuit - -"}));
        // Raised while the level is still there; the load comes at the end of the frame.
        EXPECT_EQ(watch.scenesAtQuit, (std::vector<std::string>{"Test", "DontDestroyOnLoad"}));
        // Left from the pause menu, the next scene does not start with time standing still.
        EXPECT_EQ(Time::timeScale(), 1);
        Frames(1);
        ASSERT_NE(world.FindScene(expected), nullptr);
        // For Restart the expected name is the one the level already had, so finding it proves
        // little; an empty scene under that name is the new one.
        EXPECT_EQ(world.FindScene(expected)->ObjectCount(), 0u);
    }
};

TEST_F(SceneChangeTest, BackLoadsTheExitSceneAfterSceneQuit) {
    LeaveBy("Back", "Menu");
    EXPECT_EQ(world.FindScene("Test"), nullptr);
}

TEST_F(SceneChangeTest, RestartLoadsTheLevelAfreshAfterSceneQuit) { LeaveBy("Restart", "Test"); }

// The source returns no builder for any name, so the requested exit scene cannot be made. The
// request must end in a logged error, with the level still there and still taking presses.
TEST_F(UiManagerTest, ALoadOfASceneTheContentLacksLeavesTheLevelRunning) {
    world.SetSceneSource([](std::string_view) -> std::unique_ptr<SceneBuilder> { return nullptr; });
    Start();
    uiManager->ExitFromLevel();
    Frames(1);
    EXPECT_EQ(Heard(), (Lines{"SceneQuit - -"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Menu' is not in the content"));
    Tap({1.5f, 1});
    EXPECT_EQ(Heard(), (Lines{"UserClick Goblin -"}));
}

// A hurt hero walks into a heal home; a press on the home shows the hero resting there.
class HealHomePressTest : public level_test::LevelSceneTest {
   protected:
    // Builds the house with the view of its one home a unit above it, so the spot the test
    // presses, (-1, -2), is clear of the house's own half-unit box around (-1, -3).
    std::vector<GameObject*> BuildLevelScene() override {
        GameObject& house = scene.CreateObjectDeferred("House");
        house.transform().SetPosition(houseAt);
        house.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
        healHome = &house.AddComponent<game::HealHome>();
        GameObject& h = Clickable("Home0", {houseAt.x, houseAt.y + 1}, &house.transform());
        auto& v = h.AddComponent<game::HealHomeView>();
        GameObject& button = scene.CreateObjectDeferred("Button", &h.transform());
        button.SetActive(false);
        v.button = &button;
        v.image = &h.AddComponent<SpriteRenderer>();
        v.Hp = &scene.CreateObjectDeferred("Hp", &h.transform()).AddComponent<Image>();
        v.Xp = &scene.CreateObjectDeferred("Xp", &h.transform()).AddComponent<Image>();
        healHome->homes = {&h};
        healHome->heads = {"HeadA"};
        return {&house};
    }
    Vec3 houseAt{-1, -3, 0};
    game::HealHome* healHome = nullptr;
};

TEST_F(HealHomePressTest, APressOnAnOccupiedHomeShowsTheRestingHero) {
    saver.heroes = {Hero("A")};
    saver.savedSlots = {{"Castle", 0}};  // one hero place
    BuildScene(1);
    Frames(2);
    ASSERT_EQ(HeroObjects().size(), 1u);
    GameObject* hero = HeroObjects()[0];
    Heard();
    Tap({houseAt.x, houseAt.y + 1});
    EXPECT_EQ(Heard(), (Lines{"UserClick - -"}));  // nobody rests there yet

    game::DamageTaker* taker = TakerOf(hero);
    // The maximum goes first and the current value after it; 100 of 200 makes the hero hurt, which
    // is what lets the home take it in.
    taker->SetMaxHp(200);
    taker->SetCurrentHp(100);
    // Putting the hero inside the house's box replaces the walk there; one frame then suffices for
    // it to be taken in and hidden.
    hero->transform().SetPosition(houseAt);
    Frames(1);
    ASSERT_FALSE(hero->activeSelf());
    Tap({houseAt.x, houseAt.y + 1});
    // Read from the spy directly because the text from Heard holds only the name, and here the
    // object itself is compared.
    ASSERT_EQ(spy->heard.size(), 1u);
    EXPECT_EQ(spy->heard[0].name, "UserClick");
    EXPECT_EQ(spy->heard[0].obj.Get(), hero);
}

}  // namespace

namespace {

// Drags held far off in each direction never show what lies beyond the map picture.
TEST_F(UiManagerTest, DraggingNeverTakesTheViewOffTheMapPicture) {
    Start();
    const game::CameraControl& c = *control;
    EXPECT_FLOAT_EQ(c.minX, -10);
    EXPECT_FLOAT_EQ(c.maxY, 15);
    // Half the visible width and height. The camera's position is the middle of the view, so these
    // are added or subtracted to get the edge that must stay on the map.
    const float halfW = camera->orthographicSize * camera->aspect(), halfH = camera->orthographicSize;
    // 400 pixels is a request of 0.4 (x) or 0.2 (y) viewport units: 0.8 or 0.4 world units a
    // frame, within the one-unit margins.
    struct Case {
        const char* what;
        Vec2 pull;
        float edge;  // where the view's edge on that side must end
    } cases[] = {
        {"pulled left: the view goes right", {-400, 0}, 10},
        {"pulled right: the view goes left", {400, 0}, -10},
        {"pulled down: the view goes up", {0, -400}, 15},
        {"pulled up: the view goes down", {0, 400}, -15},
    };
    // Each case starts where the last one left the camera, so the second of a pair crosses the
    // whole allowed width or height. Even the full 30 units of height at 0.4 a frame take 75
    // frames, well within the 200 stepped here.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Vec2 down{500, 1000};
        input.PressPointer(0, down);
        Frames(1);
        input.MovePointer(down + k.pull);
        for (int frame = 0; frame < 200; ++frame) {
            Frames(1);
            Vec3 at = camera->transform().position();
            // Checked after each frame and not just at the end, since a view that overshot and
            // came back would pass a final check.
            ASSERT_LE(at.x + halfW, c.maxX);
            ASSERT_GE(at.x - halfW, c.minX);
            ASSERT_LE(at.y + halfH, c.maxY);
            ASSERT_GE(at.y - halfH, c.minY);
        }
        // It went as far as the margin lets it, give or take one step.
        Vec3 at = camera->transform().position();
        float reached = k.pull.x < 0   ? at.x + halfW
                        : k.pull.x > 0 ? at.x - halfW
                        : k.pull.y < 0 ? at.y + halfH
                                       : at.y - halfH;
        // The view stops about one unit short of the map's edge: 10 - 1 = 9 on the right and -10 +
        // 1 = -9 on the left. The stop can be off by one step, hence the 0.8, the longer of the
        // two steps.
        float margin = k.edge > 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(reached, k.edge + margin, 0.8f);
        input.ReleasePointer(0, down + k.pull);
        Frames(1);
        Heard();
    }
}

}  // namespace

// The end of a level: the victory and defeat menus after their delay, and the progress file.
class LevelEndTest : public level_test::LevelSceneTest {
   protected:
    // Adds the two end menus, hidden, and sets the delay to 1 s, which the tests bracket by
    // stepping 0.9 s and then 0.2 s. The DataManager holds the progress that a victory adds to and
    // writes out.
    std::vector<GameObject*> BuildLevelScene() override {
        victoryMenu = &Panel("VictoryMenu", {500, 1000}, {1000, 2000});
        defeatMenu = &Panel("DefeatMenu", {500, 1000}, {1000, 2000});
        for (GameObject* menu : {victoryMenu, defeatMenu}) menu->SetActive(false);
        uiManager->victoryMenu = victoryMenu;
        uiManager->defeatMenu = defeatMenu;
        uiManager->menuDisplayDelay = 1;
        GameObject& data = scene.CreateObjectDeferred("DataManager");
        data.AddComponent<game::DataManager>();
        return {&data};
    }
    void Start() {
        BuildScene(0);
        Frames(1);
        Heard();
    }
    void Raise(const char* name) { game::EventManager::TriggerEvent(name); }
    // Reads the file back from disk, so the tests compare what was written and not the progress
    // held in memory.
    game::GameProgressData SavedProgress() const {
        game::GameProgressData saved;
        engine::LoadRecordFile(folder.path / "GameProgress.dat", "GameProgressData", saved);
        return saved;
    }

    testing_support::TempDataFolder folder;
    GameObject* victoryMenu = nullptr;
    GameObject* defeatMenu = nullptr;
};

TEST_F(LevelEndTest, DefeatShowsItsMenuAfterTheDelayAndPauses) {
    Start();
    Raise(game::EventNames::Defeat);
    Seconds(0.9);
    EXPECT_FALSE(defeatMenu->activeSelf());
    EXPECT_FALSE(uiManager->paused);
    Seconds(0.2);
    EXPECT_TRUE(defeatMenu->activeSelf());
    EXPECT_FALSE(victoryMenu->activeSelf());
    EXPECT_TRUE(uiManager->paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Heard(), (Lines{"Defeat - -", "GamePaused - True"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "GameProgress.dat"));
}

TEST_F(LevelEndTest, VictoryWritesTheLevelIntoTheProgressOnceThenShowsItsMenu) {
    Start();
    auto& progress = game::DataManager::instance->progress;
    progress.openedLevels = {"Level0"};
    Raise(game::EventNames::Victory);
    Seconds(0.9);
    EXPECT_FALSE(victoryMenu->activeSelf());
    // The file is not written at the moment of the event; like the menu, it must wait until the
    // delay has passed.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "GameProgress.dat"));
    Seconds(0.2);
    EXPECT_TRUE(victoryMenu->activeSelf());
    EXPECT_TRUE(uiManager->paused);
    EXPECT_EQ(Heard(), (Lines{"Victory - -", "GamePaused - True"}));
    game::GameProgressData saved = SavedProgress();
    EXPECT_EQ(saved.lastCompetedLevel, scene.name());
    EXPECT_EQ(saved.openedLevels, (std::vector<std::string>{"Level0", scene.name()}));
    EXPECT_NE(saved.saveTime, engine::DateTime{});

    // Won again: still listed once.
    uiManager->GoToLevel();
    // GoToLevel has left the victory menu, so time runs again; in a pause the second delay would
    // not pass.
    Raise(game::EventNames::Victory);
    Seconds(1.1);
    EXPECT_TRUE(victoryMenu->activeSelf());
    EXPECT_EQ(SavedProgress().openedLevels, (std::vector<std::string>{"Level0", scene.name()}));
}

// The delay counts game time, which stands still in the pause menu, so the 5 s stepped here do not
// count. After resuming the whole 1 s is still to run: the menu is missing at 0.9 s and present at
// 1.1 s.
TEST_F(LevelEndTest, AVictoryDuringThePauseMenuShowsOnlyAfterResuming) {
    Start();
    uiManager->GoToPauseMenu();
    Raise(game::EventNames::Victory);
    Seconds(5);
    EXPECT_FALSE(victoryMenu->activeSelf());
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_FALSE(std::filesystem::exists(folder.path / "GameProgress.dat"));
    uiManager->ResumeGame();
    Seconds(0.9);
    EXPECT_FALSE(victoryMenu->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(victoryMenu->activeSelf());
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(folder.path / "GameProgress.dat"));
}

// Both delays are running when the manager is destroyed. Stepping 2 s, twice the delay, shows that
// neither of them goes on without it: no menu opens, time is not stopped and no progress is
// written.
TEST_F(LevelEndTest, TheSequencesEndWithTheUiManager) {
    Start();
    Raise(game::EventNames::Victory);
    Raise(game::EventNames::Defeat);
    Destroy(uiManager->gameObject());
    Seconds(2);
    EXPECT_FALSE(victoryMenu->activeSelf());
    EXPECT_FALSE(defeatMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "GameProgress.dat"));
}
