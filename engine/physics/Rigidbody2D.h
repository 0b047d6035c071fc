#pragma once
// A body that moves its object by its velocity each fixed step. Forces added between two
// steps act for one step (velocity += force / mass × step), as a push does. The map is seen
// from above, so there is no gravity unless `gravityScale` asks for some; `drag` slows the
// body by that fraction per second. Colliders on the object follow it as on any move.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D final : public Component {
   public:
    static constexpr Vec2 Gravity{0, -9.81f};

    float mass = 1;  // above zero
    float drag = 0;
    float gravityScale = 0;
    Vec2 velocity{};

    void Describe(Fields& f) override;
    void AddForce(Vec2 force) { force_ = force_ + force; }
    void FixedUpdate() override;

   private:
    Vec2 force_{};
};

}  // namespace engine
