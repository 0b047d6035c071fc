#pragma once
// Short-lived visuals and sounds of area effects and heals. Each skips what is not there.
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::visuals {

// A copy of `original` at `position` and `rotation` in `scene`, gone after `seconds`.
void ShowAt(const engine::Ref<engine::GameObject>& original, engine::Scene& scene, engine::Vec3 position,
            engine::Quat rotation, float seconds);
// A copy of `original` as a child of `parent`, gone after `seconds`.
void ShowOn(const engine::Ref<engine::GameObject>& original, engine::Transform& parent, float seconds);
// Plays `clip` through the sound manager, when both are there.
void PlaySound(const engine::Ref<engine::AudioClip>& clip);

}  // namespace game::visuals
