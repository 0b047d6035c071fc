#include "game/level/SpecialStrikeEffect.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/combat/AttackRanged.h"
#include "game/level/Tower.h"

namespace game {

void SpecialStrikeEffect::Describe(engine::Fields& f) {
    TowerSkillEffect::Describe(f);
    f("bulletTemplate", bulletTemplate);
}

void SpecialStrikeEffect::Use() {
    auto ranged = tower ? tower->GetComponentInChildren<AttackRanged>() : nullptr;
    if (!ranged) {
        engine::Log::Warning("This tower can not use attack skills");
        return;
    }
    const auto enemies = EnemiesInArea();
    if (!enemies.empty() && enemies.front()) ranged->Fire(&enemies.front()->transform(), bulletTemplate);
}

}  // namespace game
