/*
 * Answers where a unit should walk by scanning its lists for the first usable entry. OnCreate
 * publishes the component through the static instance, and one created later replaces it.
 */
#include "game/combat/NavigationProvider.h"

#include "engine/content/Fields.h"

namespace game {

engine::Ref<NavigationProvider> NavigationProvider::instance;

void NavigationProvider::Describe(engine::Fields& f) {
    f("_positionProviders", _positionProviders);
    f("_waypoints", _waypoints);
    f("Home", Home);
}

void NavigationProvider::OnCreate() { instance = this; }

engine::Ref<Waypoint> NavigationProvider::PatrolWaypoint() {
    int count = static_cast<int>(_waypoints.size());
    for (int i = 0; i < count; ++i) {
        int k = (_patrolIndex + i) % count;
        const auto& w = _waypoints[static_cast<std::size_t>(k)];
        if (w && w->gameObject().activeInHierarchy()) {
            // With three points and _patrolIndex 2 the scan tries 2, 0, 1; taking 0 leaves the
            // index at 1 for the next caller.
            _patrolIndex = (k + 1) % count;
            return w;
        }
    }
    return {};
}

engine::Ref<PositionProvider> NavigationProvider::GetPositionProvider(const engine::GameObject& unit) const {
    for (const auto& p : _positionProviders)
        if (p && p->Need(unit)) return p;
    return {};
}

}  // namespace game
