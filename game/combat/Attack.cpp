/*
 * Splits an attack into permission and strike: CooldownAttack's TryAttack checks the counter and
 * then calls the virtual Fire, where a subclass starts its own sequence. The base versions do
 * nothing.
 */
#include "game/combat/Attack.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/CombatSeams.h"

namespace game {

void Attack::Describe(engine::Fields& f) {
    f("damage", damage);
    f("cooldown", cooldown);
    f("fireDelay", fireDelay);
    f("sfx", sfx);
}

void Attack::TryAttack(engine::Transform&) {}
void Attack::TryAttack(std::span<const engine::Ref<engine::Transform>>) {}
void Attack::Fire(engine::Ref<engine::Transform>) {}

void Attack::PlaySfx() const {
    if (sfx && CombatSeams::audioManager) CombatSeams::audioManager->PlayAttack(*sfx);
}

// A subclass that overrides this has to call it, or the counter starts at 0 and the first strike
// must wait.
void CooldownAttack::OnCreate() {
    anim = GetComponentInParent<engine::Animator>();
    cooldownCounter = cooldown;
}

void CooldownAttack::FixedUpdate() {
    if (cooldownCounter < cooldown) cooldownCounter += engine::Time::deltaTime();
}

void CooldownAttack::TryAttack(engine::Transform& target) {
    if (cooldownCounter < cooldown) return;
    cooldownCounter = 0;
    Fire(engine::Ref<engine::Transform>(&target));
}

void CooldownAttack::TryAttack(std::span<const engine::Ref<engine::Transform>> targets) {
    if (cooldownCounter < cooldown) return;
    // One cooldown pays for the whole list, and an empty list spends it too.
    cooldownCounter = 0;
    for (const auto& t : targets) Fire(t);
}

}  // namespace game
