#pragma once
// Shows the flag of the tower's defend point and the tower's range: the next press on the map
// moves the point there, kept within the range, and the defenders walk after it.
#include "game/level/TowerAction.h"
#include "game/monsters/DefendPoint.h"

namespace game {

class TowerActionMove final : public TowerAction {
   public:
    engine::Ref<DefendPoint> defendPoint;  // below the building place above the button
    engine::Ref<Tower> tower;

    void Clicked() override;
    void OnStart() override;

   private:
    void FindTargets();
};

}  // namespace game
