/*
 * Fires a single ranged shot at the front of the enemy list.
 */
#include "game/level/SpecialStrikeEffect.h"

#include "engine/content/Fields.h"
#include "game/combat/AttackRanged.h"

namespace game {

void SpecialStrikeEffect::Describe(engine::Fields& f) {
    TowerSkillEffect::Describe(f);
    f("bulletTemplate", bulletTemplate);
}

void SpecialStrikeEffect::Use() {
    const auto ranged = TowerRangedAttack();
    if (!ranged) return;
    const auto enemies = EnemiesInArea();
    // Emptiness is tested first because front() on an empty list is undefined; an empty first
    // entry means no shot.
    if (!enemies.empty() && enemies.front()) ranged->Fire(&enemies.front()->transform(), bulletTemplate);
}

}  // namespace game
