#include "game/inventory/InventoryTypes.h"

#include "engine/content/Asset.h"
#include "engine/core/ComponentType.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemGroup.h"
#include "game/inventory/Seed.h"
#include "game/inventory/ToolTipInfo.h"

namespace Kervan {

void RegisterInventoryTypes() {
    engine::ComponentRegistry::Instance().Register<InventoryHandler>("InventoryHandler");
    auto& assets = engine::AssetRegistry::Instance();
    assets.Register<Item>("Item");
    assets.Register<ItemGroup>("ItemGroup");
    assets.Register<Seed>("Seed");
    assets.Register<Inventory>("Inventory");
    assets.Register<ToolTipInfo>("ToolTipInfo");
}

}  // namespace Kervan
