#pragma once
// Straight-line mover of a unit, and the facing rule every moving part uses: a unit faces
// right while its horizontal scale is positive; turning flips the sign and keeps the size.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class NavAgent final : public engine::Component {
   public:
    float speed = 1;   // units per second
    bool move = true;  // walk towards destination
    bool turn = true;  // face destination
    engine::Vec2 destination{};
    engine::Vec2 velocity{};  // measured, units per second
    engine::Ref<engine::Animator> anim;
    engine::Vec2 prevPosition{};

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void FixedUpdate() override;

    void LookAt(engine::Vec2 direction) { SetSpriteDirection(direction); }
    void LookAt(const engine::Transform& target);
    // Flips the horizontal scale when it points away from `direction`; a zero x changes nothing.
    void SetSpriteDirection(engine::Vec2 direction);
};

}  // namespace game
