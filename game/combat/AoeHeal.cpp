/*
 * Counts up in fixed steps and, once the counter is full, empties it and lets Heal search the
 * circle for wounded units. The animation is triggered only when Heal reports that somebody was
 * healed.
 */
#include "game/combat/AoeHeal.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/CombatVisuals.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/UnitAnimation.h"

namespace game {

void AoeHeal::Describe(engine::Fields& f) {
    f("healAmount", healAmount);
    f("radius", radius);
    f("cooldown", cooldown);
    f("healVisual", healVisual);
    f("healVisualDuration", healVisualDuration);
    f("tags", tags);
}

void AoeHeal::OnStart() {
    // Starts full, so the first pulse comes on the first fixed step.
    cooldownCounter = cooldown;
    anim = GetComponentInParent<engine::Animator>();
    if (radius) radius->SetEnabled(false);
}

float AoeHeal::Radius() const {
    // The radius follows the current scale: 2 at a scale of -1.5 gives 3.
    if (!radius) return 0;
    // Facing left makes the scale negative; the area stays the same either way.
    return std::fabs(static_cast<float>(radius->radius) * transform().localScale().x);
}

void AoeHeal::FixedUpdate() {
    if (cooldownCounter < cooldown) {
        cooldownCounter += engine::Time::deltaTime();
        // The step that fills the counter does not heal; the next one does. With a cooldown of 3
        // and steps of 0.5, six steps fill it and the seventh heals.
        return;
    }
    cooldownCounter = 0;
    if (Heal()) unit_anim::SetTriggerIfClip(anim.Get(), "Special", "special");
}

bool AoeHeal::Heal() {
    bool healed = false;
    for (auto& col : engine::Physics2D::OverlapCircleAll(transform().position().xy(), Radius())) {
        if (!col || !tags.Allows(col->gameObject())) continue;
        auto taker = col->gameObject().GetComponent<DamageTaker>();
        if (!taker || taker->die || !taker->NeedHeal()) continue;
        // Healing is negative damage, so healAmount has to be positive.
        taker->TakeDamage(-healAmount);
        visuals::ShowOn(healVisual, taker->transform(), healVisualDuration);
        healed = true;
    }
    return healed;
}

}  // namespace game
