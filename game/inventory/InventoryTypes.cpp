/*
 * Puts the slot inventory's classes into two engine registries: scene components go to the
 * ComponentRegistry, data types such as Item and Inventory to the AssetRegistry. Both registries
 * are fetched through Instance(), so the function takes no arguments and keeps no state of its
 * own.
 */
#include "game/inventory/InventoryTypes.h"

#include "engine/content/Asset.h"
#include "engine/core/ComponentType.h"
#include "game/inventory/DragSlot.h"
#include "game/inventory/DropBehaviour.h"
#include "game/inventory/DroppedItem.h"
#include "game/inventory/DurabilityBarModifier.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemDragHandler.h"
#include "game/inventory/ItemDropHandler.h"
#include "game/inventory/ItemGroup.h"
#include "game/inventory/Seed.h"
#include "game/inventory/ToolTipInfo.h"
#include "game/inventory/Tooltip.h"

namespace Kervan {

void RegisterInventoryTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<InventoryHandler>("InventoryHandler");
    components.Register<InventoryUI>("InventoryUI");
    components.Register<ItemDragHandler>("ItemDragHandler");
    components.Register<DragSlot>("DragSlot");
    components.Register<ItemDropHandler>("ItemDropHandler");
    components.Register<DropBehaviour>("DropBehaviour");
    // Each string here equals its class name. DefaultDropBehaviour has its own entry beside
    // DropBehaviour, because an entry covers just the one type it names.
    components.Register<DefaultDropBehaviour>("DefaultDropBehaviour");
    components.Register<DroppedItem>("DroppedItem");
    components.Register<DurabilityBarModifier>("DurabilityBarModifier");
    components.Register<Tooltip>("Tooltip");
    // Inventory is registered as an asset and InventoryUI as a component: the view refers to its
    // inventory through a Ref field and does not contain it.
    auto& assets = engine::AssetRegistry::Instance();
    assets.Register<Item>("Item");
    assets.Register<ItemGroup>("ItemGroup");
    assets.Register<Seed>("Seed");
    assets.Register<Inventory>("Inventory");
    assets.Register<ToolTipInfo>("ToolTipInfo");
}

}  // namespace Kervan
