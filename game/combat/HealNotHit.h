#pragma once
// Regeneration of a unit left alone: 2 s after its last hit it heals 2 % of its maximum every
// 0.1 s (20 % a second) while wounded. The first heal after a hit also clears the player's
// mark on it, so the heroes leave a monster they have stopped fighting.
//
// The step is hitpoints × 0.02 in single precision, rounded half to even: 75 and 125 hit
// points heal 2 (1.5 and 2.5), 25 or less heal nothing.
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"

namespace game {

class DamageTaker;

class HealNotHit final : public engine::Component {
   public:
    static constexpr float QuietSeconds = 2;
    static constexpr float TickSeconds = 0.1f;

    engine::Ref<DamageTaker> damageTaker;  // the unit's own when not configured
    // Shown while the unit regenerates; may be empty.
    engine::Ref<engine::GameObject> regenVisual;
    float _lastHit = 0;  // game time
    bool _healStarted = false;
    float tick = 0;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Hit();

    // One regeneration step for a unit of `hitpoints`.
    static int HealStep(int hitpoints);

   private:
    void ShowRegen(bool on);
    engine::Connection hitConnection_;
};

}  // namespace game
