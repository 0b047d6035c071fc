/*
 * Deals its damage from trigger contacts during the shared flight, so one bolt can hurt several
 * units, and the aimed target gets no special treatment.
 */
#include "game/combat/BulletBold.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/DamageTaker.h"

namespace game {

void BulletBold::Describe(engine::Fields& f) {
    Bullet::Describe(f);
    f("penetrationRatio", penetrationRatio);
    f("tags", tags);
}

void BulletBold::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!tags.Allows(other.gameObject())) return;
    if (auto taker = other.gameObject().GetComponent<DamageTaker>()) taker->TakeDamage(damage);
}

}  // namespace game
