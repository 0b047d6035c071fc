#pragma once
// The level tests' scene: the castle scene of the castle tests (real installer, coins, heroes,
// the castle) with a camera over a map picture, the camera controller, the pointer routing,
// the level rules, an interface canvas and a spy on the bus. The screen is 1000 x 2000 pixels
// and the camera at the origin sees 10 world units of height, so world (x, y) is screen
// (500 + 200 x, 1000 + 200 y).
#include <string>
#include <vector>

#include "../castle/CastleScene.h"
#include "UiPanel.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "game/foundation/EventManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTypes.h"
#include "game/level/UiManager.h"

namespace level_test {

// Writes every event it hears as "Name obj param", with "-" for no object or no text.
class EventSpy : public engine::Component {
   public:
    struct Heard {
        std::string name;
        engine::Ref<engine::GameObject> obj;
        bool hasParam;
        std::string param;
        std::string objName;  // as it was when heard: the object may be gone by now
    };
    std::vector<Heard> heard;

    void OnEnable() override { Listen(true); }
    void OnDisable() override { Listen(false); }

    void UserClick(game::EventObject obj, const std::string* param) { Note("UserClick", obj, param); }
    void UserUiClick(game::EventObject obj, const std::string* param) { Note("UserUiClick", obj, param); }
    void GamePaused(game::EventObject obj, const std::string* param) { Note("GamePaused", obj, param); }
    void SceneQuit(game::EventObject obj, const std::string* param) { Note("SceneQuit", obj, param); }
    void Victory(game::EventObject obj, const std::string* param) { Note("Victory", obj, param); }
    void Defeat(game::EventObject obj, const std::string* param) { Note("Defeat", obj, param); }
    void Captured(game::EventObject obj, const std::string* param) { Note("Captured", obj, param); }
    void AllEnemiesAreDead(game::EventObject obj, const std::string* param) { Note("AllEnemiesAreDead", obj, param); }

   private:
    void Note(const char* name, game::EventObject obj, const std::string* param) {
        heard.push_back({name, obj, param != nullptr, param ? *param : std::string(), obj ? obj->name() : "-"});
    }
    void Listen(bool on) {
        using game::EventManager;
        namespace E = game::EventNames;
        auto one = [&](const char* name, game::EventHandler<EventSpy> handler) {
            if (on)
                EventManager::StartListening(name, this, handler);
            else
                EventManager::StopListening(name, this, handler);
        };
        one(E::UserClick, &EventSpy::UserClick);
        one(E::UserUiClick, &EventSpy::UserUiClick);
        one(E::GamePaused, &EventSpy::GamePaused);
        one(E::SceneQuit, &EventSpy::SceneQuit);
        one(E::Victory, &EventSpy::Victory);
        one(E::Defeat, &EventSpy::Defeat);
        one(E::Captured, &EventSpy::Captured);
        one(E::AllEnemiesAreDead, &EventSpy::AllEnemiesAreDead);
    }
};

class LevelSceneTest : public castle_test::CastleSceneTest {
   protected:
    LevelSceneTest() : input(engine::Input::Of(world)) {
        game::RegisterLevelTypes();
        engine::UiPointer::Of(world);
        engine::Screen::SetSize(1000, 2000);
        game::UiManager::instance = nullptr;
    }
    ~LevelSceneTest() override {
        engine::Screen::SetSize(540, 960);
        engine::Time::SetTimeScale(1);
        game::UiManager::instance = nullptr;
    }

    std::vector<engine::GameObject*> BuildMoreScene(engine::GameObject& ui) override {
        std::vector<engine::GameObject*> roots = CastleSceneTest::BuildMoreScene(ui);
        castle->gameObject().transform().SetPosition(castleAt);
        castle->gameObject().AddComponent<engine::BoxCollider2D>().size = {1, 1};

        engine::GameObject& map = scene.CreateObjectDeferred("Map");
        map.transform().SetPosition(mapCentre);
        picture = &map.AddComponent<engine::SpriteRenderer>();
        picture->size = mapSize;

        engine::GameObject& cam = scene.CreateObjectDeferred("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        control = &cam.AddComponent<game::CameraControl>();
        control->controlType = game::ControlType::OriginCameraSize;
        control->focusObjectRenderer = picture;
        control->offsetX = control->offsetY = 1;

        engine::GameObject& rules = scene.CreateObjectDeferred("Level");
        levelManager = &rules.AddComponent<game::LevelManager>();
        uiManager = &rules.AddComponent<game::UiManager>();
        uiManager->exitSceneName = "Menu";

        canvas = &scene.CreateObjectDeferred("LevelUI");
        canvas->AddComponent<engine::Canvas>();
        pauseMenu = &Panel("PauseMenu", {500, 1000}, {1000, 2000});
        pauseMenu->SetActive(false);
        uiManager->pauseMenu = pauseMenu;
        uiManager->levelUI = canvas;

        spy = &scene.CreateObjectDeferred("Spy").AddComponent<EventSpy>();
        for (engine::GameObject* more : BuildLevelScene()) roots.push_back(more);
        for (engine::GameObject* root : {&map, &cam, &rules, canvas, &spy->gameObject()}) roots.push_back(root);
        return roots;
    }
    // More objects of a test, made deferred: their roots.
    virtual std::vector<engine::GameObject*> BuildLevelScene() { return {}; }

    // An interface element with an image, centred at a screen point.
    engine::GameObject& Panel(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
        return MakePanel(scene.CreateObjectDeferred(name, &(parent ? parent : canvas)->transform()), centre, size);
    }
    // An object with a collider at a world point, tagged "UnitInfo" unless told.
    engine::GameObject& Clickable(const std::string& name, engine::Vec2 at, engine::Transform* parent = nullptr,
                                  bool tagged = true) {
        engine::GameObject& go = scene.CreateObjectDeferred(name, parent);
        go.transform().SetPosition(at);
        if (tagged) go.SetTag(game::TagNames::UnitInfo);
        go.AddComponent<engine::BoxCollider2D>().size = {1, 1};
        return go;
    }

    static engine::Vec2 Screen(engine::Vec2 world) { return {500 + 200 * world.x, 1000 + 200 * world.y}; }
    // A tap: down in one frame, up in the next, as a finger makes it.
    void TapScreen(engine::Vec2 screen) {
        input.PressPointer(0, screen);
        Frames(1);
        input.ReleasePointer(0, screen);
        Frames(1);
    }
    void Tap(engine::Vec2 world) { TapScreen(Screen(world)); }

    // "UserClick Goblin -", "GamePaused - True": what the spy heard since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (const EventSpy::Heard& h : spy->heard)
            out.push_back(h.name + " " + (h.obj ? h.obj->name() : "-") + " " + (h.hasParam ? h.param : "-"));
        spy->heard.clear();
        return out;
    }

    engine::InputSystem& input;
    engine::Vec3 castleAt{-1.5f, 3.5f, 0};
    engine::Vec3 mapCentre{0, 0, 0};
    engine::Vec2 mapSize{20, 30};
    engine::SpriteRenderer* picture = nullptr;
    engine::Camera* camera = nullptr;
    game::CameraControl* control = nullptr;
    game::LevelManager* levelManager = nullptr;
    game::UiManager* uiManager = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    EventSpy* spy = nullptr;
};

}  // namespace level_test
