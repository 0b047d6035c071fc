#pragma once
// Speeds the unit up while nobody is near it: a constant "Speed" modifier from the alone
// sensor's "OnTriggerAloneStart" to its "OnTriggerAloneEnd" (with the default 2 the unit walks
// three times as fast, and is back to its speed one fixed step after someone comes near).
#include "engine/core/ComponentType.h"
#include "game/combat/AiFeature.h"

namespace game {

class EffectControl;

class AloneSpeedUp final : public AiFeature {
   public:
    float speedUpAmount = 2;
    engine::Ref<EffectControl> effectControl;

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;
    void OnStart() override;
    void OnTriggerAloneStart();
    void OnTriggerAloneEnd();
};

}  // namespace game
