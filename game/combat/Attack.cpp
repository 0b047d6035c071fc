#include "game/combat/Attack.h"

#include "engine/content/Fields.h"
#include "game/combat/CombatSeams.h"

namespace game {

void Attack::Describe(engine::Fields& f) {
    f("damage", damage);
    f("cooldown", cooldown);
    f("fireDelay", fireDelay);
    f("sfx", sfx);
}

void Attack::TryAttack(engine::Ref<engine::Transform>) {}
void Attack::TryAttack(std::span<const engine::Ref<engine::Transform>>) {}
void Attack::Fire(engine::Ref<engine::Transform>) {}

void Attack::PlaySfx() const {
    if (sfx && CombatSeams::audioManager) CombatSeams::audioManager->PlayAttack(*sfx);
}

}  // namespace game
