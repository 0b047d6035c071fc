/*
 * Fire records the launch point and the first aim point, and each fixed step then places the
 * projectile afresh from the time flown. Subclasses decide through AimAt, Rotates and Arrive where
 * it ends, whether it turns and what landing does.
 */
#include "game/combat/Bullet.h"

#include <cmath>
#include <numbers>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Bullet::Describe(engine::Fields& f) {
    f("damage", damage);
    f("lifeTime", lifeTime);
    f("speed", speed);
    f("speedUpOverTime", speedUpOverTime);
    f("hitDistance", hitDistance);
    f("ballisticOffset", ballisticOffset);
}

void Bullet::Fire(engine::Ref<engine::Transform> newTarget) {
    sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
    // Hidden until the first step has placed and turned it.
    if (sprite) sprite->SetEnabled(false);
    originPoint = transform().position().xy();
    myVirtualPosition = originPoint;
    myPreviousPosition = originPoint;
    target = newTarget;
    // AimAt may measure from originPoint, as the bolt's does, so that has to be set first.
    aimPoint = target ? AimAt(target->position().xy()) : originPoint;
    engine::Destroy(gameObject(), lifeTime);
}

void Bullet::FixedUpdate() {
    float dt = engine::Time::deltaTime();
    counter += dt;
    speed += dt * speedUpOverTime;
    if (target) aimPoint = AimAt(target->position().xy());

    engine::Vec2 line = aimPoint - originPoint;
    float D = line.Length();
    float R = engine::Vec2::Distance(aimPoint, myVirtualPosition);
    // A zero-length flight has arrived; the ratios below would divide by zero.
    float progress = D > 0 ? engine::Clamp01(counter * speed / D) : 1.0f;
    // The distance is time flown times current speed: from 3, gaining 0.5 a second, it is 3.5
    // after one second and 8 after two.
    myVirtualPosition = originPoint + line * progress;

    engine::Vec2 drawn = myVirtualPosition;
    // R was taken before this step's move. With D 4, R 2 and an offset of 0.5, the sine is 1 and
    // the lift is 2.
    if (ballisticOffset > 0 && D > 0)
        drawn += engine::Vec2{0, 1} * (std::sin(std::numbers::pi_v<float> * (D - R) / D) * D * ballisticOffset);
    transform().SetPosition({drawn.x, drawn.y, 0});

    if (Rotates()) {
        engine::Vec2 d = drawn - myPreviousPosition;
        float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        transform().SetRotation(engine::Quat::Euler({0, 0, degrees}));
    }
    myPreviousPosition = drawn;
    if (sprite) sprite->SetEnabled(true);

    if (R <= hitDistance) {
        Arrive();
        engine::Destroy(gameObject());
    }
}

}  // namespace game
