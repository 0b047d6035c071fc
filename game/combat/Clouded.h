#pragma once
// A cloud over one unit: the unit's collider (the first one on the cloud or up its parents)
// is off for `duration`, then on again, and the cloud goes. Of two clouds on one unit the
// first to end switches the collider back on. A unit that died under its cloud keeps its
// colliders off.
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class Clouded final : public engine::Component {
   public:
    float duration = 0;  // set by the cloud's maker
    engine::Ref<engine::Collider2D> col;
    float counter = 0;

    void Describe(engine::Fields& f) override;
    void OnStart() override;
    void FixedUpdate() override;
};

}  // namespace game
