/*
 * Turns a health value into two bar fills. The first Update starts health at maxHealth, and every
 * Update clamps it, so TakeDamage may leave it below zero until the next frame.
 */
#include "game/combat/HealthBar.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

namespace game {

void HealthBar::Describe(engine::Fields& f) {
    f("maxHealth", maxHealth);
    f("chipSpeed", chipSpeed);
    f("frontBar", frontBar);
    f("backBar", backBar);
}

void HealthBar::TakeDamage(float damage) {
    health -= damage;
    // Restarts the catch-up, so the back bar eases in slowly again after each hit.
    lerpTimer = 0;
}

void HealthBar::Update() {
    if (!_init) {
        health = maxHealth;
        _init = true;
    }
    health = engine::Clamp(health, 0, maxHealth);
    if (!frontBar || !backBar) return;
    float h = maxHealth > 0 ? health / maxHealth : 0;
    float f = frontBar->fillAmount;
    float b = backBar->fillAmount;
    float dt = engine::Time::deltaTime();
    if (b > h) {
        frontBar->SetFillAmount(h);
        lerpTimer += dt;
        float p = lerpTimer / chipSpeed;
        // With chipSpeed 2 and lerpTimer 1, p is 0.5 and this frame closes 0.25 of the remaining
        // gap.
        backBar->SetFillAmount(b + (h - b) * engine::Clamp01(p * p));
    }
    if (f < h) {
        backBar->SetFillAmount(h);
        lerpTimer += dt;
        float p = lerpTimer / chipSpeed;
        frontBar->SetFillAmount(f + (backBar->fillAmount - f) * engine::Clamp01(p * p));
    }
}

}  // namespace game
