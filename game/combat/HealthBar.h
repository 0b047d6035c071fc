#pragma once
// A "chip" health display: on a loss the front bar drops at once and the back bar catches up;
// on a gain the back bar jumps and the front bar catches up. The lagging bar reaches the value
// after chipSpeed seconds, slowly at first.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class HealthBar final : public engine::Component {
   public:
    float health = 0;
    float lerpTimer = 0;  // seconds the lagging bar has been catching up
    float maxHealth = 100;
    float chipSpeed = 2;
    engine::Ref<engine::Image> frontBar;
    engine::Ref<engine::Image> backBar;
    bool _init = false;

    void Describe(engine::Fields& f) override;
    void Update() override;

    float Health() const { return health; }
    void SetHealth(float value) { health = value; }
    void SetMaxHealth(int value) { maxHealth = static_cast<float>(value); }
    void SetMaxOnly(int value) { maxHealth = static_cast<float>(value); }
    void TakeDamage(float damage);
};

}  // namespace game
