#pragma once
// A tower on its building place. A press on the tower shows its range and opens its ring of
// action buttons; any other press, on the map or the interface, hides both, and so does a
// pause. The buttons are TowerActions below `actions`.
//
// An empty building place is a tower too, whose ring holds the build buttons: building
// replaces it with a copy of the chosen tower, selling puts an empty place back.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/MyEvent.h"
#include "game/monsters/DefendPoint.h"

namespace game {

class UiManager;

class Tower final : public engine::Component, public IDefendPointTower {
   public:
    engine::Ref<engine::GameObject> actions;  // holds the action buttons
    engine::Ref<engine::GameObject> range;    // the range circle; may be absent
    engine::Ref<UiManager> uiManager;

    void OpenActions();
    void CloseActions();
    void ShowRange(bool condition);
    // Closes the ring, then puts a copy of the template in the tower's place and raises
    // "TowerBuild". Without a template only the ring closes.
    void BuildTower(engine::Ref<engine::GameObject> towerTemplate);
    // Closes the ring, sends the tower's defenders away, puts an empty place where the tower
    // stood and raises "TowerSell". Nothing is paid back.
    void SellTower(engine::Ref<engine::GameObject> emptyPlaceTemplate);

    void UserClick(EventObject obj, const std::string* param);
    void GamePaused(EventObject obj, const std::string* param);

    engine::Vec3 TowerPosition() const override { return transform().position(); }
    float RangeRadius() const override;
    void HideRange() override { ShowRange(false); }

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

   private:
    // A copy of `replacement` under the tower's parent, named as the template, where the tower
    // stands; then the tower goes.
    void ReplaceWith(const engine::GameObject& replacement);
};

}  // namespace game
