#include "game/level/FlurryStrikeEffect.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/combat/AttackRanged.h"
#include "game/level/Tower.h"

namespace game {

void FlurryStrikeEffect::Describe(engine::Fields& f) {
    TowerSkillEffect::Describe(f);
    f("bulletTemplate", bulletTemplate);
}

void FlurryStrikeEffect::Use() {
    auto ranged = tower ? tower->GetComponentInChildren<AttackRanged>() : nullptr;
    if (!ranged) {
        engine::Log::Warning("This tower can not use attack skills");
        return;
    }
    for (const auto& enemy : EnemiesInArea())
        if (enemy) ranged->Fire(&enemy->transform(), bulletTemplate);
}

}  // namespace game
