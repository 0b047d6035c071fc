#pragma once
// An ordered path: the waypoints on its child objects, in child order. Distances along the
// path are 2D.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/combat/Waypoint.h"

namespace game {

class Pathway : public engine::Component {
   public:
    // The next sibling's waypoint; after the last one the first if `loop`, else none.
    engine::Ref<Waypoint> GetNextWaypoint(engine::Ref<Waypoint> current, bool loop) const;
    // The previous sibling's waypoint; before the first one the last if `loop`, else none.
    engine::Ref<Waypoint> GetPreviousWaypoint(engine::Ref<Waypoint> current, bool loop) const;
    // Length of the path from `from` to its last waypoint.
    float GetPathDistance(engine::Ref<Waypoint> from) const;
    // The waypoint to walk to from `position`: the nearest one, or a later one when the
    // position is already past it.
    engine::Ref<Waypoint> GetNearestWaypoint(engine::Vec3 position) const;
    // The point `offsetDistance` along the path ahead of (or, negative, behind) `currentPosition`,
    // where `nextWaypoint` is the waypoint ahead; `nextWaypoint` follows the point.
    engine::Vec2 GetOffsetPosition(engine::Ref<Waypoint>& nextWaypoint, engine::Vec2 currentPosition,
                                   float offsetDistance) const;

   private:
    engine::Ref<Waypoint> AtChild(int index) const;
    // Among its own siblings: a waypoint off the path (the heroes' home) goes on to the path's
    // child after that index, so a unit sent there joins the path.
    int SiblingIndex(const Waypoint& w) const;
};

}  // namespace game
