/*
 * Does its work in OnDestroy: it searches a circle around the object's last position, gives the
 * effect to the allowed objects found there, then shows the explosion and plays the sound. The
 * quit flag, set by the scene event or by the application quitting, cancels all of that.
 */
#include "game/combat/AoeEffect.h"

#include "engine/content/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/CombatVisuals.h"
#include "game/combat/EffectControl.h"
#include "game/foundation/EventManager.h"

namespace game {

void AoeEffect::Describe(engine::Fields& f) {
    f("effectName", effectName);
    f("modifier", modifier);
    f("duration", duration);
    f("radius", radius);
    f("explosionFx", explosionFx);
    f("explosionFxDuration", explosionFxDuration);
    f("effectFx", effectFx);
    f("sfx", sfx);
    f("tags", tags);
}

// Listening lasts only while the component is enabled, but the flag is not cleared on disabling,
// so a quit heard earlier still counts in OnDestroy.
void AoeEffect::OnEnable() { EventManager::StartListening(EventNames::SceneQuit, this, &AoeEffect::SceneQuit); }
void AoeEffect::OnDisable() { EventManager::StopListening(EventNames::SceneQuit, this, &AoeEffect::SceneQuit); }
void AoeEffect::SceneQuit(EventObject, const std::string*) { isQuitting = true; }

void AoeEffect::OnDestroy() {
    // A world going away is quitting too, even without the quit calls.
    if (isQuitting || scene().world()->quitting()) return;
    const engine::Transform& t = transform();
    // One effect per matching collider: a unit with two bodies gets it twice.
    for (auto& col : engine::Physics2D::OverlapCircleAll(t.position().xy(), radius)) {
        if (!col || !tags.Allows(col->gameObject())) continue;
        if (auto effects = col->gameObject().GetComponent<EffectControl>())
            effects->AddEffect(effectName, modifier, duration, effectFx);
    }
    // Shown and heard even when the circle held nobody to affect.
    visuals::ShowAt(explosionFx, scene(), t.position(), t.rotation(), explosionFxDuration);
    visuals::PlaySound(sfx);
}

}  // namespace game
