/*
 * Plays short scripts against a small live level and checks the exit code, the printed text, the
 * saved coins and what a watching component noted. A Stage builds the world and points the game's
 * globals at it. Its Play then parses the text and runs it in steps of 0.02 s, with the streams
 * and saver kept as Stage members so the tests can read them after the run. As those globals are
 * shared by the whole process, one Stage must be gone before the next is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Script.h"
#include "ScriptRunner.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Saver.h"
#include "game/level/CameraControl.h"
#include "game/level/UiManager.h"

using namespace engine;

namespace {

// What the stage saw; kept outside the scene, which the script's end takes down.
struct Seen {
    // Holds the values in the order they came, so a test can check the sequence of pause and
    // resume and not just the last state.
    std::vector<bool> pauses;
    float cameraX = 0;
};

// Notes the application's pauses and where the camera stands after each frame.
class Watcher : public Component {
   public:
    Seen* seen = nullptr;
    Ref<Camera> camera;
    // Runs after the frame's Update calls, so a camera move made in Update is already in the noted
    // position. The last frame's value is what remains.
    void LateUpdate() override {
        if (camera) seen->cameraX = camera->transform().position().x;
    }
    void OnApplicationPause(bool paused) override { seen->pauses.push_back(paused); }
};

// A small level on a 1000 x 2000 screen, world (x, y) at screen (500 + 200 x, 1000 + 200 y):
// the bus, the pointer routing, a camera over a map, a goblin at (1, 1) and a button that pays
// 10 coins into the saved game.
struct Stage {
    Stage() : scene(world.CreateScene("Level")) {
        Screen::SetSize(1000, 2000);
        // These statics outlive a Stage, so they are cleared before the new bus and pointer
        // routing are created below.
        game::EventManager::instance = nullptr;
        game::UiManager::instance = nullptr;
        UiPointer::Of(world);
        game::Game::Data::saver = &saver;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        GameObject& map = scene.CreateObject("Map");
        map.AddComponent<SpriteRenderer>().size = {40, 40};
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        // Half the view's height in world units: 10 units fill 2000 pixels, which gives the 200
        // pixels per unit, and the width of 1000 pixels shows 5 units.
        camera->orthographicSize = 5;
        auto& control = cam.AddComponent<game::CameraControl>();
        control.controlType = game::ControlType::OriginCameraSize;
        control.focusObjectRenderer = map.GetComponent<SpriteRenderer>();
        scene.CreateObject("Routing").AddComponent<game::UiManager>();
        GameObject& goblin = scene.CreateObject("Goblin");
        goblin.SetTag("UnitInfo");
        goblin.transform().SetPosition({1, 1, 0});
        goblin.AddComponent<BoxCollider2D>().size = {1, 1};
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& play = scene.CreateObject("Pay", &canvas.transform());
        auto& rt = play.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        // With both anchors at the canvas corner (0, 0), this is an offset from that corner. It
        // keeps the button well away from the goblin, which stands at screen (500 + 200, 1000 +
        // 200) = (700, 1200).
        rt.anchoredPosition = {100, 1900};
        play.AddComponent<Image>();
        play.AddComponent<Button>().onClick.AddListener([this] { saver.soft += 10; });
        auto& watcher = scene.CreateObject("Watcher").AddComponent<Watcher>();
        watcher.seen = &seen;
        watcher.camera = camera;
    }
    // Puts back the process-wide settings. The saver pointer must be dropped here because the
    // saver is a member and dies with the Stage.
    ~Stage() {
        game::Game::Data::saver = nullptr;
        Screen::SetSize(540, 960);
        Time::SetTimeScale(1);
    }

    // A text that does not parse fails the test but does not stop it: an empty script is played
    // instead, so the caller still gets a run to compare.
    app::ScriptRun Play(const std::string& text) {
        app::ScriptError error;
        auto actions = app::ParseScript(text, app::GameVocabulary(), error);
        EXPECT_TRUE(actions) << error.message;
        app::Script script{"test.script", actions ? *actions : std::vector<app::ScriptAction>{}};
        return app::PlayScript(script, world, Input::Of(world), 0.02, nullptr, out, err);
    }

    LogCapture log;
    // Must stay declared before the scene, as members are initialised in this order and the scene
    // reference is bound to what this world creates.
    World world;
    Scene& scene;
    game::Saver saver;
    Camera* camera = nullptr;
    Seen seen;
    std::ostringstream out, err;
};

// Exit code 0 goes with an empty error output, 1 with a message naming the script line. An event
// counts for a wait if it was raised since the line before began: the goblin's click is heard by a
// wait right after the press, but is too old once a "wait 0.1" stands between. A press at world
// (10, 0) lands at 500 + 200 * 10 = 2500, beyond the width of 1000.
TEST(ScriptRunnerTest, ActionsPlayThroughThePointerAndFailuresNameTheirLine) {
    struct Case {
        const char* what;
        const char* script;
        int exitCode;
        const char* err;  // the whole error output
        int soft;
    } cases[] = {
        {"a press on the goblin is heard", "press object Goblin\nwait until event UserClick within 0.1\n", 0, "", 0},
        {"a raise before the line before does not count",
         "press object Goblin\nwait 0.1\nwait until event UserClick within 0.2\n", 1,
         "hearthold: script test.script line 3: gave up after 0.2 s waiting for event UserClick\n", 0},
        {"a press at a world point", "press 1 1\nwait until event UserClick within 0.1", 0, "", 0},
        {"an interface button", "press button Canvas/Pay\nwait until save soft >= 10 within 0.1\n", 0, "", 10},
        {"a save member that never gets there", "press button Pay\nwait until save soft >= 11 within 0.3\n", 1,
         "hearthold: script test.script line 2: gave up after 0.3 s waiting for save soft >= 11 (soft is 10)\n", 10},
        {"a member the saved game lacks", "wait until save heroes.0.level == 1 within 0.1\n", 1,
         "hearthold: script test.script line 1: gave up after 0.1 s waiting for save heroes.0.level == 1 (the saved "
         "game has no heroes.0.level)\n",
         0},
        {"an object that is there", "wait until object Goblin within 0.1\n", 0, "", 0},
        {"no such object", "wait 0.1\npress object Troll\n", 1,
         "hearthold: script test.script line 2: there is no active object 'Troll'\n", 0},
        {"not a button", "press button Goblin\n", 1, "hearthold: script test.script line 1: 'Goblin' is not a button\n",
         0},
        {"off the screen", "press 10 0\n", 1,
         "hearthold: script test.script line 1: the press lands off the screen, at (2500, 1000): drag the view there "
         "first\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case, so coins paid or events raised by one cannot satisfy the
        // next.
        Stage stage;
        app::ScriptRun run = stage.Play(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(stage.err.str(), c.err);
        EXPECT_EQ(stage.saver.soft, c.soft);
    }
}

TEST(ScriptRunnerTest, EachActionIsPrintedWithTheClockWhenItStarts) {
    Stage stage;
    app::ScriptRun run = stage.Play("wait 0.5  # first\nat 1\npress 1 1\nquit\n");
    EXPECT_EQ(run.exitCode, 0);
    // The clock is that of the action's start. "at 1" waits for an absolute time, so after the 0.5
    // s wait it takes another 0.5 s. The press takes two frames of 0.02 s, hence quit at 1.04.
    EXPECT_EQ(stage.out.str(),
              "[   0.00 s] script 1: wait 0.5\n"
              "[   0.50 s] script 2: at 1\n"
              "[   1.00 s] script 3: press 1 1\n"
              "[   1.04 s] script 4: quit\n");
    EXPECT_FALSE(stage.world.quitting());  // the caller quits, after a last look
    // 1.04 s at 0.02 s a frame.
    EXPECT_EQ(run.frames, 52);
}

TEST(ScriptRunnerTest, WhileTheApplicationIsPausedTheClockRunsAndNoFrames) {
    Stage stage;
    app::ScriptRun run = stage.Play("wait 0.1\npause\nwait 2\nresume\nwait 0.1\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(stage.seen.pauses, (std::vector<bool>{true, false}));
    // Five frames for each wait of 0.1 s and none for the 2 s spent paused.
    EXPECT_EQ(run.frames, 10);
    // The paused time does count here: 0.1 + 2 + 0.1.
    EXPECT_NEAR(stage.world.time().realtime, 2.2, 1e-6);
}

// The wait after the drag shows that the view stays put once the pointer is released. The map is
// 40 units wide and the view 5, so a move of 2 units stays far from the map's edge.
TEST(ScriptRunnerTest, ADragMovesTheViewTheOtherWayWhileHeld) {
    Stage stage;
    app::ScriptRun run = stage.Play("drag 0.1 0 for 0.2\nwait 0.2\n");
    EXPECT_EQ(run.exitCode, 0);
    // Held ten frames 0.1 of the width to the right: 0.2 world units left each.
    EXPECT_NEAR(stage.seen.cameraX, -2, 1e-4f);
}

}  // namespace
