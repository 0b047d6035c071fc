#pragma once
// Runs a playing scene's pointer, pause and scene changes. It is the only reader of the pointer
// for the world: every press of the primary pointer becomes one bus event, "UserUiClick" over
// the interface or "UserClick" over the world, and a press that resolves to nothing starts a
// camera drag fed to the camera controller.
//
// A world press casts a ray from the pointer's world point along the camera's view; the first
// collider tagged "UnitInfo" decides, looking on its object and up its parents, in this order:
//   a tower                 -> the tower's object
//   the castle              -> the castle's object
//   loot                    -> pays its coins through the coin signal, collects it; no object
//   a rock with its road hidden -> the press is dropped: no event, no drag
//   a heal home             -> the hero resting there (none when empty)
//   a unit's behaviour      -> the unit's object
//   otherwise               -> the collider's own object
//
// While paused nothing of this runs, not even the end of a drag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "game/foundation/MyEvent.h"

namespace game {

class CameraControl;

class UiManager : public engine::Component, public engine::di::Injectable {
   public:
    static engine::Ref<UiManager> instance;  // the last one created

    engine::Ref<engine::di::SignalBus> _signalBus;  // injected
    std::string exitSceneName;                      // loaded by "Back" and ExitFromLevel
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<engine::GameObject> defeatMenu;
    engine::Ref<engine::GameObject> victoryMenu;
    engine::Ref<engine::GameObject> levelUI;
    engine::Ref<engine::Label> goldAmount;
    engine::Ref<engine::Label> spawnCount;
    float menuDisplayDelay = 1;  // seconds of game time before the victory or defeat menu
    bool paused = false;
    bool cameraIsDragged = false;
    engine::Vec3 dragOrigin{};  // pointer position where the current drag began
    engine::Ref<CameraControl> cameraControl;

    void PauseGame(bool pause);
    void CloseAllUI();
    void GoToLevel();
    void ResumeGame();
    void GoToPauseMenu();
    // "SceneQuit" first, then the scene replaces this one at the end of the frame.
    void LoadScene(const std::string& sceneName);
    void ExitFromLevel();
    void RestartLevel();

    void ButtonPressed(EventObject obj, const std::string* param);
    void UnitKilled(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Messages(engine::MessageTable& m);

   private:
    // What a world press at `screen` resolves to, in `target`; false when it is dropped.
    bool ResolveWorldPress(engine::Vec2 screen, EventObject& target);
};

}  // namespace game
