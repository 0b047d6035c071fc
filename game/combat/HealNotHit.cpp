/*
 * Regenerates a wounded unit in small steps once it has gone unhit for a while. Hit, called
 * through OnHit, restarts the wait; Update counts the time and heals through TakeDamage. Those
 * negative amounts do not raise OnHit, so regeneration does not interrupt itself.
 */
#include "game/combat/HealNotHit.h"

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/IMark.h"

namespace game {

void HealNotHit::Describe(engine::Fields& f) {
    f("damageTaker", damageTaker);
    f("regenVisual", regenVisual);
}

void HealNotHit::OnCreate() {
    if (!damageTaker) damageTaker = GetComponent<DamageTaker>();
    ShowRegen(false);
}

void HealNotHit::OnEnable() {
    if (damageTaker) hitConnection_ = damageTaker->OnHit.Connect(this, &HealNotHit::Hit);
}

void HealNotHit::OnDisable() { hitConnection_.Disconnect(); }

int HealNotHit::HealStep(int hitpoints) {
    // Rounded to a float before the integer: 0.02f lies just below 0.02, and 75 × 0.02f held
    // any wider stays below 1.5 and would give 1.
    const float step = static_cast<float>(hitpoints) * 0.02f;
    return engine::RoundToInt(step);
}

void HealNotHit::Hit() {
    _lastHit = engine::Time::time();
    tick = 0;
    _healStarted = false;
    ShowRegen(false);
}

void HealNotHit::Update() {
    DamageTaker* taker = damageTaker.Get();
    if (!taker || taker->die || !taker->NeedHeal()) {
        ShowRegen(false);
        return;
    }
    if (!(engine::Time::time() > _lastHit + QuietSeconds)) return;
    // Time adds up here only once the quiet period is over, so the first heal comes about 2.1 s
    // after a hit.
    tick += engine::Time::deltaTime();
    if (tick < TickSeconds) return;
    // Hit resets this flag, so the mark is cleared once after a hit and not again on every step.
    if (!_healStarted) {
        _healStarted = true;
        if (auto mark = GetComponent<IMark>()) mark->SetMark(false);
    }
    taker->TakeDamage(-HealStep(taker->hitpoints));
    ShowRegen(true);
    tick = 0;
}

void HealNotHit::ShowRegen(bool on) {
    if (regenVisual && regenVisual->activeSelf() != on) regenVisual->SetActive(on);
}

}  // namespace game
