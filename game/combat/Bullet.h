#pragma once
// The flight shared by the arrow and the bolt. A projectile moves along the straight line from
// its launch point to its aim point, faster the longer it flies, and is drawn raised on an arc
// of height ballisticOffset × the flight distance. It follows a moving target while the target
// exists, and is gone once the aim point is within hitDistance (or after lifeTime in any case).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/IBullet.h"

namespace game {

class Bullet : public engine::Component, public IBullet {
   public:
    int damage = 1;
    float lifeTime = 3;
    float speed = 3;
    float speedUpOverTime = 0.5f;
    float hitDistance = 0.2f;
    float ballisticOffset = 0.5f;
    engine::Vec2 originPoint{};
    engine::Ref<engine::Transform> target;
    engine::Vec2 aimPoint{};
    engine::Vec2 myVirtualPosition{};   // on the straight line
    engine::Vec2 myPreviousPosition{};  // last drawn
    float counter = 0;                  // seconds since launch
    engine::Ref<engine::SpriteRenderer> sprite;

    void Describe(engine::Fields& f) override;
    void FixedUpdate() override;

    void SetDamage(int value) override { damage = value; }
    int GetDamage() const override { return damage; }
    void Fire(engine::Ref<engine::Transform> target) override;

   protected:
    // Where the flight ends for a target standing at `targetPosition`.
    virtual engine::Vec2 AimAt(engine::Vec2 targetPosition) const = 0;
    virtual bool Rotates() const = 0;
    // The aim point was reached; the projectile is destroyed right after.
    virtual void Arrive() {}
};

}  // namespace game
