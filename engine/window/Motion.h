#pragma once
// The simple motion an animated unit is drawn with, so a fight reads at a glance: the playing
// animation of its armature (or the clip of its animator) picks one of a few movements.
//   idle    a slow bob
//   run     a sway from side to side with a hop on every step
//   attack  a lunge forward and back, once over the animation
//   hit     a flash
//   death   a fall to the side while fading out
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class MotionKind { None, Idle, Run, Attack, Hit, Death };

// By animation or clip name, case ignored: "idle"; "run", "move", "walk"; "attack"; "hit",
// "hurt", "damage"; "death", "die", "dead". Anything else moves nothing.
MotionKind MotionKindOf(std::string_view animationName);

struct Motion {
    Vec2 offset{};       // shares of the look's box; x points the way the unit faces
    float rotation = 0;  // degrees about the pivot, counter-clockwise
    float alpha = 1;     // multiplies the colours' opacity
    float flash = 0;     // 0..1 towards white
};

// `time` is seconds into the animation, `duration` one play of it (a length of 0 or less is
// taken as one second).
Motion MotionFor(MotionKind kind, float time, float duration);

// A flash of a unit whose bar dropped, `since` seconds ago.
constexpr float kHitFlashSeconds = 0.18f;
float HitFlash(float since);

}  // namespace engine
