/*
 * Hands out slots by pairing two lists by index: _slots holds the markers and _heroes the unit on
 * each. OnEnable must size _heroes first; until then no slot counts as free.
 */
#include "game/combat/PositionHolder.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace game {

void PositionHolder::Describe(engine::Fields& f) { f("_slots", _slots); }

void PositionHolder::OnEnable() { _heroes.assign(_slots.size(), {}); }

bool PositionHolder::HasFreePosition() const {
    for (std::size_t i = 0; i < _slots.size() && i < _heroes.size(); ++i)
        if (_slots[i] && !_heroes[i]) return true;
    return false;
}

engine::Vec3 PositionHolder::GetFreePosition(engine::GameObject& unit) {
    for (std::size_t i = 0; i < _slots.size() && i < _heroes.size(); ++i) {
        // A missing marker is skipped but keeps its index, so the lists stay aligned.
        if (!_slots[i] || _heroes[i]) continue;
        _heroes[i] = &unit;
        engine::Vec3 p = _slots[i]->transform().position();
        engine::Log::Info(fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z));
        return p;
    }
    return {};
}

void PositionHolder::Free(const engine::GameObject& unit) {
    // Runs through the whole list, so a unit that took several slots gives them all back.
    for (auto& h : _heroes)
        if (h.Get() == &unit) h.Reset();
}

}  // namespace game
