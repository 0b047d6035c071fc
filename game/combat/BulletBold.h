#pragma once
// A bolt: flies 30 % (penetrationRatio) beyond its target and hurts every allowed unit whose
// collider it enters on the way; nothing on arrival.
#include "engine/physics/Collider2D.h"
#include "game/combat/Bullet.h"
#include "game/foundation/TagList.h"

namespace game {

class BulletBold : public Bullet, public engine::TriggerReceiver {
   public:
    float penetrationRatio = 0.3f;
    TagList tags;  // empty: every tag

    BulletBold() { ballisticOffset = 0.1f; }
    void Describe(engine::Fields& f) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Vec2 GetPenetrationPoint(engine::Vec2 targetPosition) const {
        return originPoint + (targetPosition - originPoint) * (1 + penetrationRatio);
    }

   protected:
    engine::Vec2 AimAt(engine::Vec2 targetPosition) const override { return GetPenetrationPoint(targetPosition); }
    bool Rotates() const override { return true; }
};

}  // namespace game
