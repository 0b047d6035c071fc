#include "game/level/TowerActionMove.h"

#include "game/castle/BuildingPlace.h"
#include "game/level/Tower.h"

namespace game {

void TowerActionMove::OnStart() { FindTargets(); }

void TowerActionMove::FindTargets() {
    if (auto place = GetComponentInParent<BuildingPlace>()) defendPoint = place->GetComponentInChildren<DefendPoint>();
    tower = TowerAbove();
}

void TowerActionMove::Clicked() {
    // A button pressed in the frame its ring first opened has not started yet.
    if (!defendPoint || !tower) FindTargets();
    if (defendPoint) defendPoint->SetVisible(true);
    if (tower) tower->ShowRange(true);
}

}  // namespace game
