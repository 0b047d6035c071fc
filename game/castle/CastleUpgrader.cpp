/*
 * Turns the panel's OnUpgradeClick into a purchase: the price is spent, the castle records the
 * level, and the panel is refreshed to show the new state.
 */
#include "game/castle/CastleUpgrader.h"

#include <string>

#include "game/castle/CastleView.h"
#include "game/castle/CoinsController.h"
#include "game/castle/ShowBuildingInfo.h"

namespace game {

CastleUpgrader::CastleUpgrader(engine::Ref<CastleView> castleView, engine::Ref<CoinsController> coinsController,
                               engine::Ref<ShowBuildingInfo> showBuildingInfo)
    : _castleView(castleView), _coinsController(coinsController), _showBuildingInfo(showBuildingInfo) {
    if (_showBuildingInfo) _showBuildingInfo->OnUpgradeClick.Connect(this, &CastleUpgrader::BuyUpgrade);
}

void CastleUpgrader::BuyUpgrade(UpgradeCastleRef upgradeCastle, int level) {
    const UpgradeCastle* building = upgradeCastle.Get();
    // With three levels, indexes 0 to 2 can be bought; 3, the "max level" offer, stops here.
    if (!building || level < 0 || level >= building->LevelCount()) return;
    // Nothing is spent that could not be recorded.
    if (!CastleView::instance || !_coinsController) return;
    if (!_coinsController->Spend(building->Levels[static_cast<std::size_t>(level)].Price)) return;
    // Always the building's next level, whatever `level` says.
    const std::string name = building->Name;
    // The name is a copy because `building` points into the castle's own list, which build
    // handlers may change during Buy.
    CastleView::instance->Buy(name);
    if (_showBuildingInfo) _showBuildingInfo->UpdateUpgrades();
}

}  // namespace game
