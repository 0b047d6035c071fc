/*
 * Counts enemy hits in the trigger callback and leaves removal to Update, so enemies entered
 * before that Update are still damaged.
 */
#include "game/combat/ProjectileBehavior.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Tags.h"

namespace game {

void ProjectileBehavior::Describe(engine::Fields& f) {
    f("damage", damage);
    f("peirceCount", peirceCount);
}

void ProjectileBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(TagNames::Enemy)) return;
    other.gameObject().SendMessage(MessageNames::AddDamage, damage);
    ++hitCounter;
}

void ProjectileBehavior::Update() {
    // With peirceCount 2 the first two hits are survived and the third removes the object.
    if (hitCounter > peirceCount) engine::Destroy(gameObject());
}

}  // namespace game
