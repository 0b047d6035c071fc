#pragma once
// Strikes the target directly: DamageTaker.TakeDamage after the wind-up, and experience for a
// hero that lands the hit.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/combat/Attack.h"

namespace game {

class AttackMelee final : public CooldownAttack {
   public:
    std::string _attackName = "attack";

    void Describe(engine::Fields& f) override;
    void Fire(engine::Ref<engine::Transform> target) override;

    // The first skeleton on the unit (the attack object's parent) or its children.
    engine::ArmatureComponent* _armature() const;

   private:
    engine::Routine Strike(engine::Ref<engine::Transform> target);
    mutable engine::ChildLookup<engine::ArmatureComponent> armature_;
};

}  // namespace game
