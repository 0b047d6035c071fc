#pragma once
// A healer's touch: the first wounded unit with an allowed tag that stays in the feature's
// trigger is healed by healAmount, at most once per cooldown in all (the first heal can come
// at once).
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/AiFeature.h"
#include "game/foundation/TagList.h"

namespace game {

class DamageTaker;

class Heal final : public AiFeature, public engine::TriggerReceiver {
   public:
    int healAmount = 1;
    float cooldown = 3;
    engine::Ref<engine::GameObject> healVisual;  // shown on the healed unit
    float healVisualDuration = 1;
    TagList tags;
    float cooldownCounter = 0;

    void Describe(engine::Fields& f) override;
    void OnStart() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void TryToHeal(DamageTaker& target);
};

}  // namespace game
