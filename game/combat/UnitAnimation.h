#pragma once
// The two animation systems a unit may carry side by side: the engine animator (a trigger is
// set only when its controller has the clip of the capitalised name) and the 2D skeleton.
// Either may be missing; every helper skips what is not there.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"

namespace game::unit_anim {

// Sets `trigger` ("attack") when the controller has a clip named `clip` ("Attack").
inline void SetTriggerIfClip(engine::Animator* anim, std::string_view clip, std::string_view trigger) {
    if (anim && anim->hasController() && anim->HasClip(clip)) anim->SetTrigger(trigger);
}

// Plays `name` with the play count of the animation data; false without a skeleton.
inline bool PlayDefault(engine::ArmatureComponent* armature, std::string_view name) {
    if (!armature) return false;
    armature->animation().Play(name);
    return true;
}

}  // namespace game::unit_anim
