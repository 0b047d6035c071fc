#pragma once
// Builds its tower template in place of the ring's tower (an empty building place). The price
// label shows the template's price; a template the level does not allow shows the disabled
// icon and ignores presses, and a shown `blockedIcon` blocks the button too.
#include "engine/ui/Label.h"
#include "game/level/TowerAction.h"

namespace game {

class LevelManager;
class UiManager;

class TowerActionBuild final : public TowerAction {
   public:
    engine::Ref<engine::GameObject> towerTemplate;
    engine::Ref<engine::GameObject> disabledIcon;
    engine::Ref<engine::GameObject> blockedIcon;
    engine::Ref<engine::Label> priceText;  // the button's child label
    int price = 0;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<UiManager> uiManager;

    void Clicked() override;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
};

}  // namespace game
