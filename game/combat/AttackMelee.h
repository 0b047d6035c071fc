#pragma once
// Strikes the target directly: DamageTaker.TakeDamage after the wind-up, and experience for a
// hero that lands the hit.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/routine/Routine.h"
#include "game/combat/Attack.h"

namespace game {

class AttackMelee final : public Attack {
   public:
    engine::Ref<engine::Animator> anim;
    float cooldownCounter = 0;  // seconds since the last strike, up to cooldown
    std::string _attackName = "attack";

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void FixedUpdate() override;

    using Attack::TryAttack;
    void TryAttack(engine::Ref<engine::Transform> target) override;
    void TryAttack(std::span<const engine::Ref<engine::Transform>> targets) override;
    void Fire(engine::Ref<engine::Transform> target) override;

    // The first skeleton on the unit (the attack object's parent) or its children.
    engine::ArmatureComponent* _armature() const;

   private:
    engine::Routine Strike(engine::Ref<engine::Transform> target);
};

}  // namespace game
