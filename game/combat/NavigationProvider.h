#pragma once
// The level's directory of places to walk to: the huts' fighting slots in priority order,
// the patrol points taken in turn, and the heroes' home.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/combat/PositionProvider.h"
#include "game/combat/Waypoint.h"

namespace game {

class NavigationProvider : public engine::Component {
   public:
    static engine::Ref<NavigationProvider> instance;

    std::vector<engine::Ref<PositionProvider>> _positionProviders;
    std::vector<engine::Ref<Waypoint>> _waypoints;
    engine::Ref<Waypoint> Home;
    int _patrolIndex = 0;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;

    // The next active patrol point, round robin; none when all are inactive.
    engine::Ref<Waypoint> PatrolWaypoint();
    // The first provider that has a slot for `unit`, or none.
    engine::Ref<PositionProvider> GetPositionProvider(const engine::GameObject& unit) const;
};

}  // namespace game
