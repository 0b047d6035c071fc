/*
 * Fires the tower's ranged attack once for each enemy found, handing over bulletTemplate with
 * every shot; without a ranged attack the skill does nothing.
 */
#include "game/level/FlurryStrikeEffect.h"

#include "engine/content/Fields.h"
#include "game/combat/AttackRanged.h"

namespace game {

void FlurryStrikeEffect::Describe(engine::Fields& f) {
    TowerSkillEffect::Describe(f);
    f("bulletTemplate", bulletTemplate);
}

void FlurryStrikeEffect::Use() {
    const auto ranged = TowerRangedAttack();
    if (!ranged) return;
    for (const auto& enemy : EnemiesInArea())
        if (enemy) ranged->Fire(&enemy->transform(), bulletTemplate);
}

}  // namespace game
