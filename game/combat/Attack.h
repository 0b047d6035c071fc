#pragma once
// A unit's attack, on a child object of the unit. A strike is a timed sequence: animation,
// `fireDelay` seconds of wind-up, then the hit. Cooldowns count up by the fixed step and start
// full, so the first strike can come at once.
#include <span>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Attack : public engine::Component {
   public:
    int damage = 1;
    float cooldown = 1;   // seconds between strikes
    float fireDelay = 0;  // wind-up between the start of the animation and the hit
    engine::Ref<engine::Asset> sfx;

    void Describe(engine::Fields& f) override;

    virtual void TryAttack(engine::Ref<engine::Transform> target);
    virtual void TryAttack(std::span<const engine::Ref<engine::Transform>> targets);
    virtual void Fire(engine::Ref<engine::Transform> target);

   protected:
    // Plays `sfx` through the sound manager when both exist.
    void PlaySfx() const;
};

}  // namespace game
