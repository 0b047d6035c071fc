#pragma once
// A tower skill's effect: made by the tower's skill button, which then gives it the tower and
// the circle it acts in, before it starts. Each effect acts once when it starts and goes.
//
// The circle is the collider's: centred on its object, its radius scaled by the larger of
// the object's x and y scale. Enemies in it are colliders on the "Enemy" physics layer, so
// a unit's attack sensors, on other layers, are not counted as more enemies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class AttackRanged;
class Tower;

class TowerSkillEffect : public engine::Component {
   public:
    engine::Ref<engine::CircleCollider2D> radiusCollider;
    engine::Ref<Tower> tower;

    void Describe(engine::Fields& f) override;
    void OnStart() override;

   protected:
    // What the skill does, once.
    virtual void Use() {}
    // The tower's ranged attack, on the tower or a child; without one the attack skills cannot
    // be used, which is logged.
    engine::Ref<AttackRanged> TowerRangedAttack() const;
    // Enemy colliders in the circle, in the order of the area query; none without a circle.
    std::vector<engine::Ref<engine::Collider2D>> EnemiesInArea() const;
};

}  // namespace game
