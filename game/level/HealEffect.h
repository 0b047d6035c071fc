#pragma once
// Heals every defender of the tower's defend point by its full maximum, each with a copy of
// `healFxTemplate` on it for `fxDuration` seconds. Only a tower with a defenders spawner has
// defenders to heal.
#include "engine/core/GameObject.h"
#include "game/level/TowerSkillEffect.h"

namespace game {

class HealEffect final : public TowerSkillEffect {
   public:
    engine::Ref<engine::GameObject> healFxTemplate;
    float fxDuration = 1;  // seconds

    void Describe(engine::Fields& f) override;

   protected:
    void Use() override;
};

}  // namespace game
