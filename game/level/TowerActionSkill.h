#pragma once
// A tower's timed skill: a click starts the cooldown and makes a copy of the skill's effect,
// which acts on the circle of the tower's ranged attack, or of its range display without one.
// The button keeps its icons as placed until its first use.
#include "engine/physics/Collider2D.h"
#include "game/level/TowerActionCooldown.h"

namespace game {

class TowerActionSkill final : public TowerActionCooldown {
   public:
    engine::Ref<engine::GameObject> effectTemplate;  // carries a TowerSkillEffect
    engine::Ref<engine::CircleCollider2D> radiusCollider;
    engine::Ref<Tower> tower;

    void Clicked() override;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
};

}  // namespace game
