/*
 * Turns a click into a cooldown and a new effect object. The button picks the circle, copies the
 * effect template into its own scene and fills in the effect's tower and circle; the effect then
 * acts by itself when it starts.
 */
#include "game/level/TowerActionSkill.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/combat/AttackRanged.h"
#include "game/level/Tower.h"
#include "game/level/TowerSkillEffect.h"

namespace game {

void TowerActionSkill::Describe(engine::Fields& f) {
    TowerActionCooldown::Describe(f);
    f("effectTemplate", effectTemplate);
    f("radiusCollider", radiusCollider);
}

void TowerActionSkill::OnCreate() { tower = TowerAbove(); }

void TowerActionSkill::Clicked() {
    // The cooldown comes first, so the button rests even when it has no effect to make.
    StartCooldown();
    if (!effectTemplate) return;
    // The ranged attack wins over the range display. When the tower has neither, `radiusCollider`
    // keeps the value it had.
    if (auto ranged = tower ? tower->GetComponentInChildren<AttackRanged>() : nullptr)
        radiusCollider = ranged->GetComponent<engine::CircleCollider2D>();
    else if (tower && tower->range)
        radiusCollider = tower->range->GetComponent<engine::CircleCollider2D>();
    // The effect is told its tower and circle before it starts, which is when it acts.
    engine::GameObject& copy = engine::Instantiate(*effectTemplate, scene());
    if (auto effect = copy.GetComponent<TowerSkillEffect>()) {
        effect->tower = tower;
        effect->radiusCollider = radiusCollider;
    } else {
        engine::Log::Error("The skill effect '" + effectTemplate->name() + "' has no TowerSkillEffect");
    }
}

}  // namespace game
