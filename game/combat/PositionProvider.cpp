/*
 * Decides whether a unit may fight at this hut and passes the request to the holder for its kind.
 * Call Need before GetPosition, which does not repeat the checks on the obstacle, mark and
 * defenders.
 */
#include "game/combat/PositionProvider.h"

#include "engine/content/Fields.h"
#include "game/combat/AttackMelee.h"

namespace game {

void PositionProvider::Describe(engine::Fields& f) {
    f("_melePositionHolder", _melePositionHolder);
    f("_rangePositionHolder", _rangePositionHolder);
    f("_spawner", _spawner);
    f("_obstacle", _obstacle);
}

PositionHolder* PositionProvider::HolderFor(const engine::GameObject& unit) const {
    // The kind is looked up anew on each call, so a unit must still have the same AttackMelee
    // result in Free as in GetPosition, or its slot stays taken.
    return unit.GetComponentInChildren<AttackMelee>() ? _melePositionHolder.Get() : _rangePositionHolder.Get();
}

bool PositionProvider::Need(const engine::GameObject& unit) const {
    if (_obstacle && _obstacle->activeInHierarchy()) return false;
    // Without its hut there is no marked monster to fight.
    if (!_spawner || !_spawner->Marked() || !_spawner->HasDefenders()) return false;
    PositionHolder* holder = HolderFor(unit);
    return holder && holder->HasFreePosition();
}

engine::Vec3 PositionProvider::GetPosition(engine::GameObject& unit) {
    PositionHolder* holder = HolderFor(unit);
    return holder ? holder->GetFreePosition(unit) : engine::Vec3{};
}

void PositionProvider::Free(const engine::GameObject& unit) {
    if (PositionHolder* holder = HolderFor(unit)) holder->Free(unit);
}

}  // namespace game
