#pragma once
// A special shot: the tower's ranged attack fires one shot of `bulletTemplate` at the first
// enemy the area query finds, and at nothing when the circle is empty.
#include "engine/core/GameObject.h"
#include "game/level/TowerSkillEffect.h"

namespace game {

class SpecialStrikeEffect final : public TowerSkillEffect {
   public:
    engine::Ref<engine::GameObject> bulletTemplate;

    void Describe(engine::Fields& f) override;

   protected:
    void Use() override;
};

}  // namespace game
