#pragma once
// Buys building levels: the building panel's buy button raises its OnUpgradeClick, and this
// spends the level's price and records one level more. The level index is checked only
// against the building's table (a completed building offers one past its last level); the
// castle's own level is the panel's concern, not the purchase's.
#include "engine/core/Object.h"
#include "game/castle/UpgradeCastle.h"

namespace game {

class CastleView;
class CoinsController;
class ShowBuildingInfo;

class CastleUpgrader : public engine::Object {
   public:
    CastleUpgrader(engine::Ref<CastleView> castleView, engine::Ref<CoinsController> coinsController,
                   engine::Ref<ShowBuildingInfo> showBuildingInfo);

    void BuyUpgrade(UpgradeCastleRef upgradeCastle, int level);

   private:
    engine::Ref<CastleView> _castleView;
    engine::Ref<CoinsController> _coinsController;
    engine::Ref<ShowBuildingInfo> _showBuildingInfo;
};

}  // namespace game
