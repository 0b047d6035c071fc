/*
 * Hands the component registry each castle component class together with a text name. The strings
 * are independent of the C++ names, so renaming a class need not touch them, while changing a
 * string changes the name the component is registered under.
 */
#include "game/castle/CastleTypes.h"

#include "engine/core/ComponentType.h"
#include "game/castle/BonusParamInfo.h"
#include "game/castle/BuildingParamInfo.h"
#include "game/castle/BuildingPlace.h"
#include "game/castle/CastleView.h"
#include "game/castle/CoinsView.h"
#include "game/castle/ShowBuildingInfo.h"
#include "game/castle/UpdateCoinsSignalInstaller.h"
#include "game/castle/UpgradeButton.h"

namespace game {

void RegisterCastleTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<CoinsView>("CoinsView");
    components.Register<CastleView>("CastleView");
    components.Register<ShowBuildingInfo>("ShowBuildingInfo");
    components.Register<UpgradeButton>("UpgradeButton");
    components.Register<BuildingParamInfo>("BuildingParamInfo");
    components.Register<BonusParamInfo>("BonusParamInfo");
    components.Register<BuildingPlace>("BuildingPlace");
    // The class sits in a nested namespace, but its registered name leaves that out.
    components.Register<UI::Coins::Code::UpdateCoinsSignalInstaller>("UpdateCoinsSignalInstaller");
}

}  // namespace game
