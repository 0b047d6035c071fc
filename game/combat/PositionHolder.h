#pragma once
// The fighting slots of one kind (melee or ranged) around a hut, and who holds each.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class PositionHolder : public engine::Component {
   public:
    std::vector<engine::Ref<engine::GameObject>> _slots;   // slot markers
    std::vector<engine::Ref<engine::GameObject>> _heroes;  // holder of each slot, or empty

    void Describe(engine::Fields& f) override;
    // Every enable starts with all slots free.
    void OnEnable() override;

    bool HasFreePosition() const;
    // Gives the first free slot to `unit` and returns its position; the zero point (and no
    // slot taken) when all are held.
    engine::Vec3 GetFreePosition(engine::GameObject& unit);
    void Free(const engine::GameObject& unit);
};

}  // namespace game
