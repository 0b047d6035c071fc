/*
 * Gives skill effects their one-shot life: OnStart calls the derived class's Use, then destroys
 * the object. Use can draw on two helpers, one for the tower's ranged attack and one for the
 * enemies in the circle.
 */
#include "game/level/TowerSkillEffect.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/AttackRanged.h"
#include "game/foundation/Tags.h"
#include "game/level/Tower.h"

namespace game {

void TowerSkillEffect::Describe(engine::Fields& f) {
    f("radiusCollider", radiusCollider);
    f("tower", tower);
}

void TowerSkillEffect::OnStart() {
    Use();
    engine::Destroy(gameObject());
}

engine::Ref<AttackRanged> TowerSkillEffect::TowerRangedAttack() const {
    auto ranged = tower ? tower->GetComponentInChildren<AttackRanged>() : nullptr;
    // The warning does not stop the caller, which still gets an empty reference and must check it.
    if (!ranged) engine::Log::Warning("This tower can not use attack skills");
    return ranged;
}

std::vector<engine::Ref<engine::Collider2D>> TowerSkillEffect::EnemiesInArea() const {
    // An effect without a circle finds no enemies, so Use has to cope with an empty list.
    if (!radiusCollider) return {};
    return engine::Physics2D::OverlapCircleAll(radiusCollider->transform().position().xy(),
                                               radiusCollider->worldRadius(),
                                               engine::Physics2D::GetMask({LayerNames::Enemy}));
}

}  // namespace game
