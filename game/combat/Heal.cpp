/*
 * Heals a wounded unit that stays in the trigger, using a counter that fills up to `cooldown` in
 * fixed steps. OnTriggerStay2D picks the target, and TryToHeal spends the full counter on it.
 */
#include "game/combat/Heal.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "game/combat/CombatVisuals.h"
#include "game/combat/DamageTaker.h"

namespace game {

void Heal::Describe(engine::Fields& f) {
    f("healAmount", healAmount);
    f("cooldown", cooldown);
    f("healVisual", healVisual);
    f("healVisualDuration", healVisualDuration);
    f("tags", tags);
}

void Heal::OnStart() { cooldownCounter = cooldown; }

void Heal::FixedUpdate() {
    if (cooldownCounter < cooldown) cooldownCounter += engine::Time::deltaTime();
}

void Heal::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (!tags.Allows(o)) return;
    auto taker = o.GetComponent<DamageTaker>();
    // NeedHeal is tested before the attempt, so a unit at full health does not use up the
    // cooldown.
    if (taker && !taker->die && taker->NeedHeal()) TryToHeal(*taker);
}

void Heal::TryToHeal(DamageTaker& target) {
    if (cooldownCounter < cooldown) return;
    cooldownCounter = 0;
    target.TakeDamage(-healAmount);
    visuals::ShowOn(healVisual, target.transform(), healVisualDuration);
}

}  // namespace game
