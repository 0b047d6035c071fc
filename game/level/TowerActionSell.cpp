/*
 * Hands its template to Tower::SellTower, which removes the tower even when there is none; outside
 * a tower a click does nothing.
 */
#include "game/level/TowerActionSell.h"

#include "engine/content/Fields.h"
#include "game/level/Tower.h"

namespace game {

void TowerActionSell::Describe(engine::Fields& f) {
    TowerAction::Describe(f);
    f("emptyPlaceTemplate", emptyPlaceTemplate);
}

void TowerActionSell::Clicked() {
    if (auto tower = TowerAbove()) tower->SellTower(emptyPlaceTemplate);
}

}  // namespace game
