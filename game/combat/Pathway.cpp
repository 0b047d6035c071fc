/*
 * Walks a chain of waypoints that is stored nowhere but in the child order of this object. Every
 * step goes through SiblingIndex and AtChild, so reordering children reorders the path, and an
 * empty result marks its end. The distance, nearest-point and offset queries are all built on the
 * next and previous steps.
 */
#include "game/combat/Pathway.h"

#include <limits>

#include "engine/core/GameObject.h"

namespace game {

namespace {
engine::Vec2 Pos2(const Waypoint& w) { return w.transform().position().xy(); }

// Moves `d` from p towards w; a zero-length step stays at p rather than dividing by zero.
engine::Vec2 Step(engine::Vec2 p, engine::Vec2 v, float m, float d) { return m > 0 ? p + v * (d / m) : p; }
}  // namespace

// An index outside the children gives an empty result, as does a child without a Waypoint; callers
// walking the path stop there.
engine::Ref<Waypoint> Pathway::AtChild(int index) const {
    const engine::Transform& t = transform();
    if (index < 0 || index >= t.childCount()) return {};
    return t.GetChild(index)->gameObject().GetComponent<Waypoint>();
}

int Pathway::SiblingIndex(const Waypoint& w) const {
    const engine::Transform& t = w.transform();
    if (t.parent() != &transform()) return t.GetSiblingIndex();
    const auto& children = transform().children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == &t) return static_cast<int>(i);
    return -1;
}

engine::Ref<Waypoint> Pathway::GetNextWaypoint(engine::Ref<Waypoint> current, bool loop) const {
    if (!current) return {};
    int i = SiblingIndex(*current);
    if (i + 1 < transform().childCount()) return AtChild(i + 1);
    return loop ? AtChild(0) : engine::Ref<Waypoint>{};
}

engine::Ref<Waypoint> Pathway::GetPreviousWaypoint(engine::Ref<Waypoint> current, bool loop) const {
    if (!current) return {};
    int i = SiblingIndex(*current);
    if (i > 0) return AtChild(i - 1);
    return loop ? AtChild(transform().childCount() - 1) : engine::Ref<Waypoint>{};
}

float Pathway::GetPathDistance(engine::Ref<Waypoint> from) const {
    float total = 0;
    engine::Ref<Waypoint> w = from;
    // Never loops back to the first child, or the sum would not end. An empty start gives 0, and
    // so does the last waypoint.
    for (engine::Ref<Waypoint> next = GetNextWaypoint(w, false); next; next = GetNextWaypoint(w, false)) {
        total += engine::Vec2::Distance(Pos2(*w), Pos2(*next));
        w = next;
    }
    return total;
}

engine::Ref<Waypoint> Pathway::GetNearestWaypoint(engine::Vec3 position) const {
    engine::Ref<Waypoint> current;
    float best = std::numeric_limits<float>::infinity();
    for (engine::Transform* child : transform().children()) {
        auto w = child->gameObject().GetComponent<Waypoint>();
        if (!w) continue;
        float d = engine::Vec3::Distance(w->transform().position(), position);
        if (d < best) {
            best = d;
            current = w;
        }
    }
    // Move on while the position is already past `current`.
    for (;;) {
        engine::Ref<Waypoint> next = GetNextWaypoint(current, false);
        if (!next) break;
        // Stay if going through `current` is no longer than heading straight for `next`. With the
        // last two waypoints at x 0 and 10 and the position at 4, 10 is compared with 0 + 6, so
        // the walk moves on to 10; from -3 it is 10 against 13 and 0 is kept.
        if (GetPathDistance(current) <=
            GetPathDistance(next) + engine::Vec3::Distance(next->transform().position(), position))
            break;
        current = next;
    }
    return current;
}

engine::Vec2 Pathway::GetOffsetPosition(engine::Ref<Waypoint>& nextWaypoint, engine::Vec2 p, float d) const {
    if (d >= 0) {
        engine::Ref<Waypoint> w = nextWaypoint;
        while (w) {
            engine::Vec2 v = Pos2(*w) - p;
            float m = v.Length();
            // With p at 0, waypoints at 3 and 10 and d 5, the first leg uses up 3, then the
            // remaining 2 end at 5 with nextWaypoint on 10.
            if (d <= m) return Step(p, v, m, d);
            p = Pos2(*w);
            w = GetNextWaypoint(w, false);
            if (!w) return p;  // the rest of the path is shorter than the offset
            nextWaypoint = w;
            d -= m;
        }
        return p;
    }
    // Going back, the first leg ends at the waypoint behind the point, not at nextWaypoint itself.
    engine::Ref<Waypoint> w = GetPreviousWaypoint(nextWaypoint, false);
    if (!w) return p;
    d = -d;
    for (;;) {
        engine::Vec2 v = Pos2(*w) - p;
        float m = v.Length();
        if (d <= m) return Step(p, v, m, d);
        // The waypoint just passed backwards now lies ahead of the point. With waypoints at 0, 3
        // and 10, p 5 and d -4, the point ends at 1 and nextWaypoint becomes 3.
        nextWaypoint = w;
        p = Pos2(*w);
        w = GetPreviousWaypoint(w, false);
        d -= m;
        if (!w) return p;
    }
}

}  // namespace game
