#pragma once
// Launches a copy of its projectile template at the target after the wind-up. The template
// is fixed when the strike starts, so a caller may swap `arrowTemplate` around a Fire call.
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/combat/Attack.h"

namespace game {

class AttackRanged final : public CooldownAttack {
   public:
    engine::Ref<engine::GameObject> arrowTemplate;
    engine::Ref<engine::Transform> firePoint;  // where projectiles appear, with its rotation
    engine::Ref<engine::ArmatureComponent> _armature;

    void Describe(engine::Fields& f) override;
    void Fire(engine::Ref<engine::Transform> target) override;
    void Fire(engine::Ref<engine::Transform> target, engine::Ref<engine::GameObject> bulletTemplate);

   private:
    engine::Routine Shoot(engine::Ref<engine::Transform> target, engine::Ref<engine::GameObject> bulletTemplate);
};

}  // namespace game
