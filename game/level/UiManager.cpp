/*
 * Runs the level's menus, its pause state and the reading of presses. Button texts, messages and
 * the Defeat and Victory events lead to methods that set the time scale, raise GamePaused and show
 * one menu at a time. While the game is not paused, Update turns a press into UserUiClick or
 * UserClick with the object it landed on, which Tower and TowerAction listen for. A press raised
 * without a target starts a camera drag, whose offset goes to `cameraControl` until release.
 * `paused` joins the two halves: PauseGame sets it and Update stops on it.
 */
#include "game/level/UiManager.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/di/SignalBus.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/UiRaycast.h"
#include "game/castle/CastleView.h"
#include "game/castle/UpdateCoinsSignal.h"
#include "game/combat/AiBehavior.h"
#include "game/foundation/EventManager.h"
#include "game/heroes/HealHomeView.h"
#include "game/level/CameraControl.h"
#include "game/level/IconView.h"
#include "game/level/Tower.h"
#include "game/monsters/MonsterReward.h"
#include "game/monsters/ObstacleView.h"
#include "game/services/DataManager.h"

namespace game {

engine::Ref<UiManager> UiManager::instance;

namespace {

constexpr int kPrimary = 0;
using icon_view::Show;

}  // namespace

void UiManager::Describe(engine::Fields& f) {
    f("exitSceneName", exitSceneName);
    f("startScreen", startScreen);
    f("pauseMenu", pauseMenu);
    f("defeatMenu", defeatMenu);
    f("victoryMenu", victoryMenu);
    f("levelUI", levelUI);
    f("goldAmount", goldAmount);
    f("spawnCount", spawnCount);
    f("menuDisplayDelay", menuDisplayDelay);
}

void UiManager::Inject(engine::di::Container& container) { container.Fill(_signalBus); }

// Binds message names to methods. The names are plain text, so renaming a method does not rename
// its message.
void UiManager::Messages(engine::MessageTable& m) {
    m.On("CloseAllUI", &UiManager::CloseAllUI);
    m.On("GoToLevel", &UiManager::GoToLevel);
    m.On("ResumeGame", &UiManager::ResumeGame);
    m.On("GoToPauseMenu", &UiManager::GoToPauseMenu);
    m.On("ExitFromLevel", &UiManager::ExitFromLevel);
    m.On("RestartLevel", &UiManager::RestartLevel);
    m.On("LoadScene", &UiManager::LoadScene);
}

void UiManager::OnCreate() {
    // The manager created last is the one `instance` gives.
    instance = this;
    engine::World* world = engine::World::CurrentOrNull();
    if (world) cameraControl = world->FindObjectOfType<CameraControl>();
}

void UiManager::OnEnable() {
    EventManager::StartListening(EventNames::UnitKilled, this, &UiManager::UnitKilled);
    EventManager::StartListening(EventNames::ButtonPressed, this, &UiManager::ButtonPressed);
    EventManager::StartListening(EventNames::Defeat, this, &UiManager::Defeat);
    EventManager::StartListening(EventNames::Victory, this, &UiManager::Victory);
}

void UiManager::OnDisable() {
    EventManager::StopListening(EventNames::UnitKilled, this, &UiManager::UnitKilled);
    EventManager::StopListening(EventNames::ButtonPressed, this, &UiManager::ButtonPressed);
    EventManager::StopListening(EventNames::Defeat, this, &UiManager::Defeat);
    EventManager::StopListening(EventNames::Victory, this, &UiManager::Victory);
}

void UiManager::OnDestroy() { StopAllRoutines(); }

void UiManager::PauseGame(bool pause) {
    paused = pause;
    // Time is changed before the event, so listeners already run under the new time scale. They
    // get the state as the text "True" or "False", which Tower::GamePaused compares exactly.
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
    EventManager::TriggerEvent(EventNames::GamePaused, nullptr, pause ? "True" : "False");
}

void UiManager::CloseAllUI() {
    Show(startScreen, false);
    Show(pauseMenu, false);
    Show(defeatMenu, false);
    Show(victoryMenu, false);
}

// Also serves the "Resume" button: it hides all four menus, brings the level interface back and
// lets time run.
void UiManager::GoToLevel() {
    CloseAllUI();
    Show(levelUI, true);
    PauseGame(false);
}

void UiManager::ResumeGame() {
    GoToLevel();
    PauseGame(false);
}

void UiManager::GoToPauseMenu() {
    PauseGame(true);
    CloseAllUI();
    Show(pauseMenu, true);
}

void UiManager::LoadScene(const std::string& sceneName) {
    // Raised before the load is asked for, so that listeners in this scene can still react.
    EventManager::TriggerEvent(EventNames::SceneQuit);
    // Time would otherwise stand still in the next scene when it is left from the pause menu,
    // with no pause menu there to resume it.
    engine::Time::SetTimeScale(1);
    if (engine::World* world = engine::World::CurrentOrNull()) world->LoadScene(sceneName);
}

void UiManager::ExitFromLevel() { LoadScene(exitSceneName); }

// Loads the current scene again by its own name.
void UiManager::RestartLevel() { LoadScene(scene().name()); }

void UiManager::ButtonPressed(EventObject, const std::string* param) {
    // A press without a text, or with one not listed here, changes nothing.
    if (!param) return;
    if (*param == "Pause")
        GoToPauseMenu();
    else if (*param == "Resume")
        GoToLevel();
    else if (*param == "Back")
        LoadScene(exitSceneName);
    else if (*param == "Restart")
        RestartLevel();
}

void UiManager::UnitKilled(EventObject, const std::string*) {}

void UiManager::Defeat(EventObject, const std::string*) { StartRoutine(DefeatSequence()); }

void UiManager::Victory(EventObject, const std::string*) { StartRoutine(VictorySequence()); }

engine::Routine UiManager::DefeatSequence() {
    // The pause comes after this wait, so the level is not stopped by the defeat itself and runs
    // on behind the delay.
    co_await engine::Seconds(menuDisplayDelay);
    PauseGame(true);
    CloseAllUI();
    Show(defeatMenu, true);
}

engine::Routine UiManager::VictorySequence() {
    co_await engine::Seconds(menuDisplayDelay);
    PauseGame(true);
    CloseAllUI();
    // Without a data manager the victory menu still appears, but no progress is recorded.
    if (DataManager* data = DataManager::instance.Get()) {
        GameProgressData& progress = data->progress;
        progress.lastCompetedLevel = scene().name();
        // The name is added only when absent, so winning the same level again leaves a single
        // entry in `openedLevels`.
        if (std::find(progress.openedLevels.begin(), progress.openedLevels.end(), scene().name()) ==
            progress.openedLevels.end())
            progress.openedLevels.push_back(scene().name());
        // Saved on each victory, even when the level was already listed, because
        // `lastCompetedLevel` may have changed.
        data->SaveGameProgress();
    }
    Show(victoryMenu, true);
}

// Finds what a press on the map means. The first hit tagged UnitInfo decides and later hits are
// ignored; its parents are then tried in a fixed order, tower first and plain unit last. Returns
// false only when the press must be dropped altogether; true with a null target means a press on
// nothing.
bool UiManager::ResolveWorldPress(engine::Vec2 screen, EventObject& target) {
    target = nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    for (const engine::RaycastHit2D& hit : camera->RaycastAll(screen)) {
        if (!hit.collider) continue;
        engine::GameObject& go = hit.collider->gameObject();
        // Colliders without the tag, such as ranges or sensors, are passed over so that they do
        // not hide a unit behind them.
        if (!go.CompareTag(TagNames::UnitInfo)) continue;
        if (auto tower = go.GetComponentInParent<Tower>()) {
            target = &tower->gameObject();
        } else if (auto castle = go.GetComponentInParent<CastleView>()) {
            target = &castle->gameObject();
        } else if (auto loot = go.GetComponentInParent<MonsterReward>()) {
            // The coins are announced before the reward is taken, while `loot` is still there to
            // read. A handler of the signal may remove it, hence the second check. The target
            // stays null, so listeners see a press on nothing.
            if (_signalBus) _signalBus->Fire(UI::Coins::Code::UpdateCoinsSignal(loot->CoinsCount));
            if (loot) loot->GetReward();
        } else if (auto rock = go.GetComponentInParent<ObstacleView>(); rock && rock->RoadHidden()) {
            // Update returns at once on this, so a rock whose road is hidden raises no event and
            // starts no drag.
            return false;
        } else if (auto home = go.GetComponentInParent<HealHomeView>()) {
            // A press on the home counts as a press on its Hero.
            target = home->Hero;
        } else if (auto unit = go.GetComponentInParent<AiBehavior>()) {
            target = &unit->gameObject();
        } else {
            // A tagged object with none of the known parents is its own target.
            target = &go;
        }
        return true;
    }
    return true;
}

void UiManager::Update() {
    if (paused) return;
    const engine::Vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(kPrimary)) {
        EventObject target;
        std::vector<engine::Ref<engine::GameObject>> hits = engine::UiRaycastAll(pointer.xy());
        // Any interface hit keeps the press from the map, even when none of the hits is an action
        // icon. In that case UserUiClick goes out with a null target, which makes open towers
        // close.
        if (!hits.empty()) {
            for (const auto& h : hits)
                if (h && h->CompareTag(TagNames::ActionIcon)) {
                    // The first icon in the hit list wins.
                    target = h;
                    break;
                }
        } else if (!ResolveWorldPress(pointer.xy(), target)) {
            return;
        }
        // Taken before the raise: a listener may destroy the target.
        const bool resolved = static_cast<bool>(target);
        if (!hits.empty()) {
            EventManager::TriggerEvent(EventNames::UserUiClick, target);
        } else {
            engine::Log::Info("UserClick");
            EventManager::TriggerEvent(EventNames::UserClick, target);
        }
        // A press that hit something selects it; only one without a target can drag the camera.
        if (!resolved) {
            cameraIsDragged = true;
            dragOrigin = pointer;
            // A camera controller made after this component is found when a drag first needs it.
            if (!cameraControl)
                if (engine::World* world = engine::World::CurrentOrNull())
                    cameraControl = world->FindObjectOfType<CameraControl>();
        }
    }
    if (engine::Input::GetMouseButtonUp(kPrimary)) {
        cameraIsDragged = false;
    } else if (cameraIsDragged) {
        const engine::Camera* camera = engine::Camera::main();
        if (camera && cameraControl) {
            // Measured from where the press began, not from the last frame, so a pointer held
            // still away from that point keeps giving the same values. The sign is turned to move
            // the camera against the pointer: an offset.x of 0.25 gives a moveX of -0.25.
            engine::Vec3 offset = camera->ScreenToViewportPoint(pointer - dragOrigin);
            cameraControl->moveX = -offset.x;
            cameraControl->moveY = -offset.y;
        }
    }
}

}  // namespace game
