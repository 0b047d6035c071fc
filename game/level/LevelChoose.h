#pragma once
// The level-selection screen. Levels open one after another: every won level and the one
// after the last won can be chosen. A level's preview template is named like its scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/MyEvent.h"

namespace game {

class LevelChoose final : public engine::Component {
   public:
    std::string exitSceneName;
    engine::Ref<engine::Transform> togglesFolder;
    engine::Ref<engine::GameObject> activeToggleTemplate;
    engine::Ref<engine::GameObject> inactiveToggleTemplate;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Button> prevLevelButton;
    engine::Ref<engine::Transform> levelFolder;
    engine::Ref<engine::GameObject> currentLevel;
    std::vector<engine::Ref<engine::GameObject>> levelsTemplates;
    int maxActiveLevelIdx = -1;
    int currentDisplayedLevelIdx = 0;
    std::vector<engine::Ref<engine::Toggle>> activeToggles;

    void DisplayToggles();
    void DisplayLevel(int levelIdx);
    void UpdateButtonsVisible(int levelIdx);
    void DisplayNextLevel();
    void DisplayPrevLevel();
    void Exit();
    void GoToLevel();
    void ButtonPressed(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

   private:
    void LayOutToggles();
};

}  // namespace game
