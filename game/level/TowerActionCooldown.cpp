#include "game/level/TowerActionCooldown.h"

#include <cmath>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

namespace game {

void TowerActionCooldown::Describe(engine::Fields& f) {
    TowerAction::Describe(f);
    f("cooldown", cooldown);
    f("cooldownIcon", cooldownIcon);
    f("cooldownText", cooldownText);
    f("myState", myState);
    f("cooldownStartTime", cooldownStartTime);
}

void TowerActionCooldown::StartCooldown() {
    myState = MyState::Cooldown;
    cooldownStartTime = engine::Time::time();
    Show(enabledIcon, false);
    Show(cooldownIcon, true);
    if (cooldownText) cooldownText->gameObject().SetActive(true);
}

void TowerActionCooldown::StopCooldown() {
    myState = MyState::Active;
    Show(enabledIcon, true);
    Show(cooldownIcon, false);
    if (cooldownText) cooldownText->gameObject().SetActive(false);
}

void TowerActionCooldown::UpdateCooldownText(float cooldownCounter) {
    if (cooldownText) cooldownText->SetText(std::to_string(static_cast<long long>(std::ceil(cooldownCounter))));
}

void TowerActionCooldown::Update() {
    if (myState != MyState::Cooldown) return;
    const float elapsed = engine::Time::time() - cooldownStartTime;
    if (cooldown > elapsed)
        UpdateCooldownText(cooldown - elapsed);
    else
        StopCooldown();
}

}  // namespace game
