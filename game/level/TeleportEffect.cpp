/*
 * Moves one enemy along its patrol path in a single step: the area query gives the collider, its
 * parents give the patrol, and the path gives the new spot. The first fx is shown before the
 * patrol is looked up, so an enemy without a patrol or path gets that fx and stays put.
 */
#include "game/level/TeleportEffect.h"

#include "engine/content/Fields.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/CombatVisuals.h"

namespace game {

void TeleportEffect::Describe(engine::Fields& f) {
    TowerSkillEffect::Describe(f);
    f("teleportOffset", teleportOffset);
    f("fxTemplate", fxTemplate);
    f("fxDuration", fxDuration);
}

void TeleportEffect::Use() {
    const auto enemies = EnemiesInArea();
    if (enemies.empty() || !enemies.front()) return;
    engine::GameObject& hit = enemies.front()->gameObject();
    visuals::ShowAt(fxTemplate, scene(), hit.transform().position(), engine::Quat{}, fxDuration);
    auto patrol = hit.GetComponentInParent<AiStatePatrol>();
    if (!patrol || !patrol->path) return;
    engine::Transform& unit = patrol->transform();
    const engine::Vec3 from = unit.position();
    const engine::Vec2 to = patrol->path->GetOffsetPosition(patrol->destination, from.xy(), teleportOffset);
    // The path gives only x and y, so the unit's old z is put back to keep its depth.
    unit.SetPosition({to.x, to.y, from.z});
    patrol->UpdateDestination(false);
    visuals::ShowAt(fxTemplate, scene(), unit.position(), engine::Quat{}, fxDuration);
}

}  // namespace game
