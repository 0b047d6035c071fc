/*
 * Switches the button between ready and resting, with `myState`, the icons and the seconds label
 * changed together. StartCooldown stores the start time, and Update works out the time left from
 * it each frame, so no countdown has to be kept.
 */
#include "game/level/TowerActionCooldown.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "game/level/IconView.h"

namespace game {

using icon_view::Show;

void TowerActionCooldown::Describe(engine::Fields& f) {
    TowerAction::Describe(f);
    f("cooldown", cooldown);
    f("cooldownIcon", cooldownIcon);
    f("cooldownText", cooldownText);
    f("myState", myState);
    f("cooldownStartTime", cooldownStartTime);
}

// Calling this during a cooldown starts the full wait again from now.
void TowerActionCooldown::StartCooldown() {
    myState = MyState::Cooldown;
    cooldownStartTime = engine::Time::time();
    Show(enabledIcon, false);
    Show(cooldownIcon, true);
    icon_view::ShowSeconds(cooldownText, true);
}

void TowerActionCooldown::StopCooldown() {
    myState = MyState::Active;
    Show(enabledIcon, true);
    Show(cooldownIcon, false);
    icon_view::ShowSeconds(cooldownText, false);
}

void TowerActionCooldown::UpdateCooldownText(float cooldownCounter) {
    icon_view::SetSecondsLeft(cooldownText, cooldownCounter);
}

void TowerActionCooldown::Update() {
    if (myState != MyState::Cooldown) return;
    const float elapsed = engine::Time::time() - cooldownStartTime;
    // With a cooldown of 10 started at 100, time 107.5 shows 2.5 left; at 110 the elapsed time
    // equals the cooldown and the button is ready.
    if (cooldown > elapsed)
        UpdateCooldownText(cooldown - elapsed);
    else
        StopCooldown();
}

}  // namespace game
