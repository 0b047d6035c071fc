/*
 * Listens for interface presses while enabled and passes those that hit this very object to the
 * virtual Clicked, which derived buttons override. The tower is searched for among the parents at
 * each call, so no link to it is stored here.
 */
#include "game/level/TowerAction.h"

#include "engine/content/Fields.h"
#include "game/foundation/EventManager.h"
#include "game/level/Tower.h"

namespace game {

void TowerAction::Describe(engine::Fields& f) { f("enabledIcon", enabledIcon); }

void TowerAction::OnEnable() { EventManager::StartListening(EventNames::UserUiClick, this, &TowerAction::UserUiClick); }

void TowerAction::OnDisable() { EventManager::StopListening(EventNames::UserUiClick, this, &TowerAction::UserUiClick); }

void TowerAction::UserUiClick(EventObject obj, const std::string*) {
    if (obj.Get() == &gameObject() && Shown(enabledIcon)) Clicked();
}

engine::Ref<Tower> TowerAction::TowerAbove() const { return GetComponentInParent<Tower>(); }

}  // namespace game
