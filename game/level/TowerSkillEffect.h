#pragma once
// A tower skill's effect: made by the tower's skill button, which then gives it the tower and
// the circle it acts in, before it starts. Each effect acts once when it starts and goes.
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class Tower;

class TowerSkillEffect : public engine::Component {
   public:
    engine::Ref<engine::CircleCollider2D> radiusCollider;
    engine::Ref<Tower> tower;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
