#pragma once
// A unit's attack, on a child object of the unit. A strike is a timed sequence: animation,
// `fireDelay` seconds of wind-up, then the hit. Cooldowns count up by the fixed step and start
// full, so the first strike can come at once.
#include <span>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Attack : public engine::Component {
   public:
    int damage = 1;
    float cooldown = 1;   // seconds between strikes
    float fireDelay = 0;  // wind-up between the start of the animation and the hit
    engine::Ref<engine::AudioClip> sfx;

    void Describe(engine::Fields& f) override;

    // The target by reference: a handle to it is made only for a strike, and most calls, on
    // every contact of a fight, find the cooldown still running.
    virtual void TryAttack(engine::Transform& target);
    virtual void TryAttack(std::span<const engine::Ref<engine::Transform>> targets);
    virtual void Fire(engine::Ref<engine::Transform> target);

   protected:
    // Plays `sfx` through the sound manager when both exist.
    void PlaySfx() const;
};

// The cooldown that the melee and the ranged attack share: the counter starts full and
// counts up by the fixed step; a try while it is full empties it and fires (every target of
// a list in the same step), a try before that does nothing.
class CooldownAttack : public Attack {
   public:
    engine::Ref<engine::Animator> anim;  // the first animator on the object or its parents
    float cooldownCounter = 0;           // seconds since the last strike, up to cooldown

    void OnCreate() override;
    void FixedUpdate() override;

    using Attack::TryAttack;
    void TryAttack(engine::Transform& target) override;
    void TryAttack(std::span<const engine::Ref<engine::Transform>> targets) override;
};

}  // namespace game
