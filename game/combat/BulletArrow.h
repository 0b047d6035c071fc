#pragma once
// An arrow: flies to the target and hurts it on arrival. A target that died in flight takes
// nothing; the arrow still flies on to the last aim point.
#include "game/combat/Bullet.h"

namespace game {

class BulletArrow : public Bullet {
   public:
    bool freezeRotation = false;
    bool aoeDamageOnly = false;  // an area-damage component on the arrow does the damage

    BulletArrow() { ballisticOffset = 0.5f; }
    void Describe(engine::Fields& f) override;

   protected:
    engine::Vec2 AimAt(engine::Vec2 targetPosition) const override { return targetPosition; }
    bool Rotates() const override { return !freezeRotation; }
    void Arrive() override;
};

}  // namespace game
