/*
 * Holds the unit's collider off while a countdown runs in fixed steps, then restores it and
 * destroys the whole object this component sits on.
 */
#include "game/combat/Clouded.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/DamageTaker.h"

namespace game {

void Clouded::Describe(engine::Fields& f) { f("duration", duration); }

void Clouded::OnStart() {
    col = GetComponentInParent<engine::Collider2D>();
    counter = duration;
    if (col) col->SetEnabled(false);
}

void Clouded::FixedUpdate() {
    // The step that takes the counter to zero or below still returns, so the collider comes back
    // one step later.
    if (counter > 0) {
        counter -= engine::Time::deltaTime();
        return;
    }
    if (col) {
        // The death of the unit switched its colliders off for good.
        auto taker = col->GetComponentInParent<DamageTaker>();
        if (!taker || !taker->die) col->SetEnabled(true);
    }
    engine::Destroy(gameObject());
}

}  // namespace game
