#include "game/castle/CastleTypes.h"

#include "engine/core/ComponentType.h"
#include "game/castle/CoinsView.h"
#include "game/castle/UpdateCoinsSignalInstaller.h"

namespace game {

void RegisterCastleTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<CoinsView>("CoinsView");
    components.Register<UI::Coins::Code::UpdateCoinsSignalInstaller>("UpdateCoinsSignalInstaller");
}

}  // namespace game
