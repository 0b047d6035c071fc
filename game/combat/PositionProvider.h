#pragma once
// The fighting slots of one hut: melee fighters take the melee holder's slots, every other
// fighter the ranged holder's. Slots are handed out only while the player has marked the
// hut's monster, the hut still has defenders and no rock blocks the way.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/combat/CombatSeams.h"
#include "game/combat/PositionHolder.h"

namespace game {

class PositionProvider : public engine::Component {
   public:
    engine::Ref<PositionHolder> _melePositionHolder;
    engine::Ref<PositionHolder> _rangePositionHolder;
    engine::Ref<IDefendersSpawner> _spawner;  // the hut
    engine::Ref<engine::GameObject> _obstacle;

    void Describe(engine::Fields& f) override;

    bool Need(const engine::GameObject& unit) const;
    engine::Vec3 GetPosition(engine::GameObject& unit);
    void Free(const engine::GameObject& unit);

   private:
    PositionHolder* HolderFor(const engine::GameObject& unit) const;
};

}  // namespace game
