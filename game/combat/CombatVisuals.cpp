/*
 * Makes throwaway copies of effect objects and forwards sounds to the shared audio service, so
 * area effects and heals need no checks or cleanup of their own.
 */
#include "game/combat/CombatVisuals.h"

#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "game/combat/CombatSeams.h"

namespace game::visuals {

void ShowAt(const engine::Ref<engine::GameObject>& original, engine::Scene& scene, engine::Vec3 position,
            engine::Quat rotation, float seconds) {
    if (!original) return;
    // The copy is scheduled for removal as soon as it is made, so no caller has to hold it.
    engine::Destroy(engine::Instantiate(*original, scene, position, rotation), seconds);
}

void ShowOn(const engine::Ref<engine::GameObject>& original, engine::Transform& parent, float seconds) {
    if (!original) return;
    engine::Destroy(engine::Instantiate(*original, &parent), seconds);
}

void PlaySound(const engine::Ref<engine::AudioClip>& clip) {
    if (clip && CombatSeams::audioManager) CombatSeams::audioManager->PlaySound(*clip);
}

}  // namespace game::visuals
