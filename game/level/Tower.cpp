/*
 * Keeps one tower's ring and range circle in step with presses and pauses, and swaps the tower for
 * another object when it is built over or sold. OnEnable and OnDisable pair the same listeners,
 * with map and interface presses going to one handler. BuildTower and SellTower close the ring,
 * replace or remove this object, and only then raise their event.
 */
#include "game/level/Tower.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/World.h"
#include "game/foundation/EventManager.h"
#include "game/level/UiManager.h"
#include "game/monsters/DefendersSpawner.h"

namespace game {

void Tower::Describe(engine::Fields& f) {
    f("actions", actions);
    f("range", range);
}

void Tower::OnEnable() {
    EventManager::StartListening(EventNames::GamePaused, this, &Tower::GamePaused);
    EventManager::StartListening(EventNames::UserClick, this, &Tower::UserClick);
    EventManager::StartListening(EventNames::UserUiClick, this, &Tower::UserClick);
}

void Tower::OnDisable() {
    EventManager::StopListening(EventNames::GamePaused, this, &Tower::GamePaused);
    EventManager::StopListening(EventNames::UserClick, this, &Tower::UserClick);
    EventManager::StopListening(EventNames::UserUiClick, this, &Tower::UserClick);
}

void Tower::OnStart() {
    uiManager = engine::World::Current().FindObjectOfType<UiManager>();
    CloseActions();
}

void Tower::OpenActions() {
    if (actions && !actions->activeSelf()) actions->SetActive(true);
}

void Tower::CloseActions() {
    if (actions && actions->activeSelf()) actions->SetActive(false);
}

void Tower::ShowRange(bool condition) {
    if (range) range->SetActive(condition);
}

// The circle's local x scale is read as the radius itself, so a scale of 3 means a radius of 3.
// Without a circle the radius is 0.
float Tower::RangeRadius() const { return range ? range->transform().localScale().x : 0.0f; }

void Tower::UserClick(EventObject obj, const std::string*) {
    // Compared by identity, so only a press resolved to this very object opens the ring. A press
    // on nothing arrives as null and takes the closing branch.
    if (obj.Get() == &gameObject()) {
        ShowRange(true);
        OpenActions();
    } else {
        ShowRange(false);
        CloseActions();
    }
}

void Tower::GamePaused(EventObject, const std::string* param) {
    // The text is the one UiManager::PauseGame sends; "False" or no text leaves the ring as it is.
    if (param && *param == "True") CloseActions();
}

void Tower::ReplaceWith(const engine::GameObject& replacement) {
    engine::Transform& t = transform();
    engine::GameObject& copy =
        engine::Instantiate(replacement, gameObject().scene(), t.position(), t.rotation(), t.parent());
    // The copy takes the template's own name, whatever name Instantiate gave it.
    copy.SetName(replacement.name());
    engine::Destroy(gameObject());
}

void Tower::BuildTower(engine::Ref<engine::GameObject> towerTemplate) {
    CloseActions();
    if (!towerTemplate) return;
    ReplaceWith(*towerTemplate);
    EventManager::TriggerEvent(EventNames::TowerBuild);
}

void Tower::SellTower(engine::Ref<engine::GameObject> emptyPlaceTemplate) {
    CloseActions();
    // A tower without a spawner, or whose spawner has no defPoint, has no units to remove here.
    if (auto spawner = GetComponent<DefendersSpawner>(); spawner && spawner->defPoint)
        for (const auto& unit : spawner->defPoint->GetDefenderList()) engine::Destroy(unit);
    if (emptyPlaceTemplate)
        ReplaceWith(*emptyPlaceTemplate);
    else
        engine::Destroy(gameObject());
    // Raised with or without a template, unlike "TowerBuild", which needs one.
    EventManager::TriggerEvent(EventNames::TowerSell);
}

}  // namespace game
