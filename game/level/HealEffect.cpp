/*
 * Goes from the tower to its spawner, then to the defend point and through its defender list,
 * healing each unit that has a DamageTaker.
 */
#include "game/level/HealEffect.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/combat/CombatVisuals.h"
#include "game/combat/DamageTaker.h"
#include "game/level/Tower.h"
#include "game/monsters/DefendersSpawner.h"

namespace game {

void HealEffect::Describe(engine::Fields& f) {
    TowerSkillEffect::Describe(f);
    f("healFxTemplate", healFxTemplate);
    f("fxDuration", fxDuration);
}

void HealEffect::Use() {
    auto spawner = tower ? tower->GetComponent<DefendersSpawner>() : nullptr;
    if (!spawner) {
        engine::Log::Warning("This tower can not use heal skills");
        return;
    }
    // A spawner without a defend point ends the skill quietly, unlike the missing spawner above,
    // which is logged.
    if (!spawner->defPoint) return;
    for (const auto& unit : spawner->defPoint->GetDefenderList()) {
        if (!unit) continue;
        // A negative hit heals, capped at the unit's maximum.
        if (auto taker = unit->GetComponent<DamageTaker>()) taker->TakeDamage(-taker->hitpoints);
        // Shown even on a defender without a DamageTaker.
        visuals::ShowOn(healFxTemplate, unit->transform(), fxDuration);
    }
}

}  // namespace game
