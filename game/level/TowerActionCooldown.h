#pragma once
// A ring button that rests after use. A click starts the cooldown: the enabled icon goes (so
// the button stops reacting), the cooldown icon and the seconds left, rounded up, show until
// `cooldown` seconds of game time have passed. Game time stands still in a pause, and so does
// the cooldown; a closed ring catches up when it opens again.
#include "engine/ui/Label.h"
#include "game/level/TowerAction.h"

namespace game {

class TowerActionCooldown : public TowerAction {
   public:
    enum class MyState { Active = 0, Cooldown = 1 };

    float cooldown = 10;
    engine::Ref<engine::GameObject> cooldownIcon;
    engine::Ref<engine::Label> cooldownText;
    MyState myState = MyState::Active;
    float cooldownStartTime = 0;

    void Clicked() override { StartCooldown(); }
    void StartCooldown();
    void StopCooldown();
    void UpdateCooldownText(float cooldownCounter);

    void Describe(engine::Fields& f) override;
    void OnCreate() override { StopCooldown(); }
    void Update() override;
};

}  // namespace game
