#pragma once
// A volley: the tower's ranged attack fires one shot of `bulletTemplate` at every enemy in
// the circle, in the order the area query finds them. The attack's own projectile stays
// what it was for its ordinary shots.
#include "engine/core/GameObject.h"
#include "game/level/TowerSkillEffect.h"

namespace game {

class FlurryStrikeEffect final : public TowerSkillEffect {
   public:
    engine::Ref<engine::GameObject> bulletTemplate;

    void Describe(engine::Fields& f) override;

   protected:
    void Use() override;
};

}  // namespace game
