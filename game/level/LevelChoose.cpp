/*
 * Runs a level picker: saved progress decides the highest selectable index, a row of toggles is
 * built up to it, and one preview is shown at a time. OnStart must set maxActiveLevelIdx first
 * because DisplayToggles and the button states depend on it, and the toggles must exist before
 * DisplayLevel switches one on. Button events then step through the previews or load a scene.
 */
#include "game/level/LevelChoose.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/EventManager.h"
#include "game/services/DataManager.h"

namespace game {

void LevelChoose::Describe(engine::Fields& f) {
    f("exitSceneName", exitSceneName);
    f("togglesFolder", togglesFolder);
    f("activeToggleTemplate", activeToggleTemplate);
    f("inactiveToggleTemplate", inactiveToggleTemplate);
    f("nextLevelButton", nextLevelButton);
    f("prevLevelButton", prevLevelButton);
    f("levelFolder", levelFolder);
    f("currentLevel", currentLevel);
    f("levelsTemplates", levelsTemplates);
}

void LevelChoose::OnEnable() {
    EventManager::StartListening(EventNames::ButtonPressed, this, &LevelChoose::ButtonPressed);
}

void LevelChoose::OnDisable() {
    EventManager::StopListening(EventNames::ButtonPressed, this, &LevelChoose::ButtonPressed);
}

void LevelChoose::OnStart() {
    const int count = static_cast<int>(levelsTemplates.size());
    int found = -1;
    // Only the last entry of openedLevels counts, matched by template name. With no data, no
    // entries or no match, found stays -1 and just the first level is selectable.
    if (DataManager* data = DataManager::instance.Get(); data && !data->progress.openedLevels.empty()) {
        const std::string& last = data->progress.openedLevels.back();
        for (int i = 0; i < count; ++i)
            if (levelsTemplates[i] && levelsTemplates[i]->name() == last) {
                found = i;
                break;
            }
    }
    if (found >= 0) {
        // The level after the match is selectable too, held inside the list: with 5 templates a
        // match at 2 gives 3, and a match at 4 stays 4.
        maxActiveLevelIdx = found + 1 < count ? found + 1 : found;
    } else if (count > 0) {
        maxActiveLevelIdx = 0;
    } else {
        engine::Log::Error("LevelChoose has no level templates");
        return;
    }
    DisplayToggles();
    DisplayLevel(maxActiveLevelIdx);
}

void LevelChoose::DisplayToggles() {
    activeToggles.clear();
    if (!togglesFolder) return;
    // Children without a Toggle are left in the folder.
    for (engine::Transform* child : togglesFolder->children())
        if (child->gameObject().GetComponent<engine::Toggle>()) engine::Destroy(child->gameObject());
    if (activeToggleTemplate)
        for (int i = 0; i <= maxActiveLevelIdx; ++i) {
            engine::GameObject& toggle = engine::Instantiate(*activeToggleTemplate, togglesFolder.Get());
            toggle.SetActive(true);
            // Pushed even when the copy has no Toggle, so that index i in this list still stands
            // for level i.
            activeToggles.push_back(toggle.GetComponent<engine::Toggle>());
        }
    // One inactive indicator stands for all the levels still closed: with 5 templates it appears
    // while the highest selectable index is 3 or less.
    if (inactiveToggleTemplate && maxActiveLevelIdx < static_cast<int>(levelsTemplates.size()) - 1)
        engine::Instantiate(*inactiveToggleTemplate, togglesFolder.Get()).SetActive(true);
    LayOutToggles();
}

void LevelChoose::LayOutToggles() {
    // The folder has no layout of its own: the indicators go in one centred row, half an
    // indicator apart.
    std::vector<engine::RectTransform*> row;
    // Toggles that DisplayToggles has just destroyed can still be among the children; counting
    // them would push the row off centre.
    for (engine::Transform* child : togglesFolder->children())
        if (!child->gameObject().destroyRequested())
            if (auto rect = child->gameObject().GetComponent<engine::RectTransform>()) row.push_back(rect.Get());
    const float n = static_cast<float>(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Three indicators 40 wide give a step of 60 and land at -60, 0 and 60.
        const float step = row[i]->sizeDelta.x * 1.5f;
        row[i]->anchoredPosition.x = (static_cast<float>(i) - (n - 1) / 2) * step;
    }
}

void LevelChoose::DisplayLevel(int levelIdx) {
    // A bad index or an empty slot leaves the current preview and its index as they were.
    if (levelIdx < 0 || levelIdx >= static_cast<int>(levelsTemplates.size()) || !levelsTemplates[levelIdx]) return;
    engine::Transform* parent = levelFolder.Get();
    engine::Vec3 position{};
    engine::Quat rotation{};
    // The new preview takes the old one's parent, position and rotation, read before the old one
    // is destroyed. levelFolder is the parent only when there is no preview yet.
    if (currentLevel) {
        parent = currentLevel->transform().parent();
        position = currentLevel->transform().position();
        rotation = currentLevel->transform().rotation();
        engine::Destroy(currentLevel);
    }
    const engine::GameObject& original = *levelsTemplates[levelIdx];
    engine::GameObject& shown = engine::Instantiate(original, position, rotation, parent);
    // GoToLevel loads the scene by the preview's name, so the copy must carry exactly the
    // template's name.
    shown.SetName(original.name());
    shown.SetActive(true);
    currentLevel = &shown;
    currentDisplayedLevelIdx = levelIdx;
    // Every toggle goes off before the shown level's own goes on, so stepping does not leave the
    // previous one lit.
    for (const auto& toggle : activeToggles)
        if (toggle) toggle->SetIsOn(false);
    if (levelIdx < static_cast<int>(activeToggles.size()) && activeToggles[levelIdx])
        activeToggles[levelIdx]->SetIsOn(true);
    UpdateButtonsVisible(levelIdx);
}

void LevelChoose::UpdateButtonsVisible(int levelIdx) {
    if (prevLevelButton) prevLevelButton->interactable = levelIdx > 0;
    // The limit is the highest selectable level, not the end of the template list.
    if (nextLevelButton) nextLevelButton->interactable = levelIdx < maxActiveLevelIdx;
}

void LevelChoose::DisplayNextLevel() { DisplayLevel(currentDisplayedLevelIdx + 1); }

void LevelChoose::DisplayPrevLevel() { DisplayLevel(currentDisplayedLevelIdx - 1); }

void LevelChoose::Exit() {
    if (engine::World* world = engine::World::CurrentOrNull()) world->LoadScene(exitSceneName);
}

void LevelChoose::GoToLevel() {
    if (!currentLevel) return;
    if (engine::World* world = engine::World::CurrentOrNull()) world->LoadScene(currentLevel->name());
}

void LevelChoose::ButtonPressed(EventObject, const std::string* param) {
    // An event without text is ignored. Next checks the limit below because DisplayLevel itself
    // stops only at the end of the template list and would show a closed level.
    if (!param) return;
    if (*param == "Start")
        GoToLevel();
    else if (*param == "Exit")
        Exit();
    else if (*param == "Next" && currentDisplayedLevelIdx < maxActiveLevelIdx)
        DisplayNextLevel();
    else if (*param == "Prev" && currentDisplayedLevelIdx > 0)
        DisplayPrevLevel();
}

}  // namespace game
