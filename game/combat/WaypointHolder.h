#pragma once
// A plain list of path points, read by level tooling; units do not use it.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class WaypointHolder : public engine::Component {
   public:
    std::vector<engine::Ref<engine::Transform>> waypoints;
    void Describe(engine::Fields& f) override { f("waypoints", waypoints); }
};

}  // namespace game
