#pragma once
// The spell tests' scene: the pointer routing over a camera and an interface canvas, a spell
// icon on the canvas whose action is an air strike, a plain button, a tower on the map, a
// sound stand-in and a spy on the action events. Units are the effect tests' (steps of
// 1/32 s). The screen is 1000 x 2000 pixels and the camera at the origin sees 10 world units
// of height, so world (x, y) is screen (500 + 200 x, 1000 + 200 y).
#include <string>
#include <utility>
#include <vector>

#include "../combat/EffectFixture.h"
#include "UiPanel.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "game/level/AirStrike.h"
#include "game/level/LevelTypes.h"
#include "game/level/Tower.h"
#include "game/level/UiManager.h"
#include "game/level/UserActionIcon.h"

namespace level_test {

// Hears "ActionStart" and "ActionCancel": "ActionStart AirStrike".
class ActionSpy : public engine::Component {
   public:
    std::vector<std::string> heard;
    void OnEnable() override {
        game::EventManager::StartListening(game::EventNames::ActionStart, this, &ActionSpy::Start);
        game::EventManager::StartListening(game::EventNames::ActionCancel, this, &ActionSpy::Cancel);
    }
    void OnDisable() override {
        game::EventManager::StopListening(game::EventNames::ActionStart, this, &ActionSpy::Start);
        game::EventManager::StopListening(game::EventNames::ActionCancel, this, &ActionSpy::Cancel);
    }
    void Start(game::EventObject obj, const std::string*) { Note("ActionStart", obj); }
    void Cancel(game::EventObject obj, const std::string*) { Note("ActionCancel", obj); }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

   private:
    void Note(const char* name, game::EventObject obj) {
        heard.push_back(std::string(name) + " " + (obj ? obj->name() : "-"));
    }
};

class SpellSceneTest : public combat_test::EffectTest {
   protected:
    SpellSceneTest() : input(engine::Input::Of(world)) {
        game::RegisterLevelTypes();
        engine::UiPointer::Of(world);
        engine::Screen::SetSize(1000, 2000);
        game::UiManager::instance = nullptr;
        actions = &scene.CreateObject("Actions").AddComponent<ActionSpy>();
        audio = &scene.CreateObject("Audio").AddComponent<combat_test::FakeAudio>();
        game::CombatSeams::audioManager = audio;

        strikeTemplate = &templates->CreateObject("AirStrike");
        strike = &strikeTemplate->AddComponent<game::AirStrike>();
        strike->effectTemplate = &Visual("Blast");

        engine::GameObject& cam = Make("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 5;
        Finish(cam);

        engine::GameObject& rules = Make("Level");
        uiManager = &rules.AddComponent<game::UiManager>();
        Finish(rules);

        engine::GameObject& towerGo = Make("Tower", {2, 3});
        towerGo.SetTag(game::TagNames::Tower);
        towerGo.AddComponent<game::Tower>();
        engine::GameObject& base = Make("Base", {2, 3}, &towerGo.transform());
        base.SetTag(game::TagNames::UnitInfo);
        base.AddComponent<engine::BoxCollider2D>().size = {1, 1};
        Finish(towerGo);

        canvas = &Make("LevelUI");
        canvas->AddComponent<engine::Canvas>();
        Panel("PauseButton", pauseButtonAt, {100, 100});
        Finish(*canvas);
    }
    ~SpellSceneTest() override {
        engine::Screen::SetSize(540, 960);
        engine::Time::SetTimeScale(1);
        game::UiManager::instance = nullptr;
    }

    // An interface element with an image, centred at a screen point; built held back.
    engine::GameObject& Panel(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                              engine::GameObject* parent = nullptr, engine::Scene* in = nullptr) {
        engine::Scene& s = in ? *in : scene;
        engine::Transform* under = parent ? &parent->transform() : (in ? nullptr : &canvas->transform());
        return MakePanel(in ? s.CreateObject(name, under) : s.CreateObjectDeferred(name, under), centre, size);
    }
    // A spell icon with its highlight, cooldown picture and seconds, tagged as an action: in
    // `in` (a template scene) when given, else under `parent` (held back with it) or on the
    // canvas and started.
    game::UserActionIcon& Icon(const std::string& name, engine::Vec2 centre, engine::Scene* in = nullptr,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& go = Panel(name, centre, {120, 120}, parent, in);
        go.SetTag(game::TagNames::ActionIcon);
        auto& icon = go.AddComponent<game::UserActionIcon>();
        icon.cooldown = 3;
        icon.userActionTemplate = strikeTemplate;
        icon.highlightIcon = &Panel("Highlight", centre, {140, 140}, &go, in);
        icon.highlightIcon->SetActive(false);
        icon.cooldownIcon = &Panel("CooldownIcon", centre, {120, 120}, &go, in);
        engine::GameObject& text = Panel("CooldownText", centre, {80, 80}, &go, in);
        icon.cooldownText = &text.AddComponent<engine::Label>();
        if (!in && !parent) Finish(go);
        return icon;
    }

    static engine::Vec2 Screen(engine::Vec2 world) { return {500 + 200 * world.x, 1000 + 200 * world.y}; }
    // A tap: down in one step, up in the next, as a finger makes it.
    void TapScreen(engine::Vec2 screen) {
        input.PressPointer(0, screen);
        StepN();
        input.ReleasePointer(0, screen);
        StepN();
    }
    void Tap(engine::Vec2 world) { TapScreen(Screen(world)); }
    void TapIcon(const game::UserActionIcon& icon) {
        TapScreen(icon.GetComponent<engine::RectTransform>()->anchoredPosition);
    }
    void TapTower() { Tap({2, 3}); }
    void TapPauseButton() { TapScreen(pauseButtonAt); }

    // Air strikes in the scene that are not asked to go.
    std::vector<game::AirStrike*> Strikes() const {
        std::vector<game::AirStrike*> out;
        for (const auto& s : world.FindObjectsOfType<game::AirStrike>())
            if (&s->scene() == &scene && !s->gameObject().destroyRequested()) out.push_back(s.Get());
        return out;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const engine::Ref<engine::Label>& label) { return label && label->gameObject().activeSelf(); }

    engine::InputSystem& input;
    ActionSpy* actions = nullptr;
    combat_test::FakeAudio* audio = nullptr;
    engine::GameObject* strikeTemplate = nullptr;
    game::AirStrike* strike = nullptr;  // the template's
    game::UiManager* uiManager = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Vec2 pauseButtonAt{900, 1900};
};

}  // namespace level_test
