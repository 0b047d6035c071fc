#include "game/heroes/HeroListController.h"

#include "game/foundation/EventManager.h"
#include "game/heroes/SpawnPoint.h"
#include "game/heroes/UnitInfo.h"

namespace game {

HeroListController::HeroListController(engine::Ref<engine::Button> button, engine::Ref<SpawnPoint> spawnPoint)
    : _button(button), _spawnPoint(spawnPoint) {
    if (_button) _button->onClick.AddListener(this, &HeroListController::Click);
}

void HeroListController::EnableButton() {
    if (_button) _button->interactable = true;
}

void HeroListController::Click() {
    if (!_spawnPoint) return;
    engine::Ref<engine::GameObject> hero = _spawnPoint->GetRandomHero();
    // A hero resting in a heal home is inactive: nothing to show, but the cursor has moved on.
    engine::Ref<UnitInfo> info = hero ? hero->GetComponentInChildren<UnitInfo>() : engine::Ref<UnitInfo>();
    if (!info) return;
    EventManager::TriggerEvent(EventNames::UserClick, &info->gameObject());
}

}  // namespace game
