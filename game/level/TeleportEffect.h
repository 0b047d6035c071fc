#pragma once
// Throws the first enemy in the circle `teleportOffset` along its path (back, when negative),
// never past the path's ends, and sends it on from there. A copy of `fxTemplate` shows for
// `fxDuration` seconds where it was and, once moved, where it lands.
#include "engine/core/GameObject.h"
#include "game/level/TowerSkillEffect.h"

namespace game {

class TeleportEffect final : public TowerSkillEffect {
   public:
    float teleportOffset = 1;  // world units along the path
    engine::Ref<engine::GameObject> fxTemplate;
    float fxDuration = 3;  // seconds

    void Describe(engine::Fields& f) override;

   protected:
    void Use() override;
};

}  // namespace game
