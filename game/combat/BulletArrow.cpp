/*
 * Adds the landing to the shared flight: a single hit on the target's DamageTaker, skipped when
 * the target is gone or aoeDamageOnly is set.
 */
#include "game/combat/BulletArrow.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/DamageTaker.h"

namespace game {

void BulletArrow::Describe(engine::Fields& f) {
    Bullet::Describe(f);
    f("freezeRotation", freezeRotation);
    f("aoeDamageOnly", aoeDamageOnly);
}

void BulletArrow::Arrive() {
    if (!target || aoeDamageOnly) return;
    if (auto taker = target->gameObject().GetComponent<DamageTaker>()) taker->TakeDamage(damage);
}

}  // namespace game
