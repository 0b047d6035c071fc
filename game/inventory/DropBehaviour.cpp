/*
 * Turns a drop from an inventory into an object lying in the scene. The base class handles only
 * the connection to the drop event, and its own handler does nothing; DefaultDropBehaviour takes
 * the items out of their slot and places an object that shows their picture and amount. Whatever
 * is needed from the slot must be read before the removal.
 */
#include "game/inventory/DropBehaviour.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/inventory/DroppedItem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/Item.h"

namespace Kervan {

void DropBehaviour::OnEnable() {
    if (!InventoryHandler::current) return;
    // Enabled again, it still hears each drop once.
    InventoryHandler::current->OnDropItem.Disconnect(this);
    InventoryHandler::current->OnDropItem.Connect(this, &DropBehaviour::OnDropItem);
}

void DropBehaviour::OnDestroy() {
    if (InventoryHandler::current) InventoryHandler::current->OnDropItem.Disconnect(this);
}

void DropBehaviour::OnDropItem(engine::Ref<InventoryHandler>, const InventoryHandler::DropItemEventArgs*) {}

void DefaultDropBehaviour::Describe(engine::Fields& f) { f("droppedItemObj", droppedItemObj); }

void DefaultDropBehaviour::OnDropItem(engine::Ref<InventoryHandler>, const InventoryHandler::DropItemEventArgs* e) {
    if (!e || !e->inv) return;
    Inventory& inv = *e->inv;
    // The slot number comes with the event and is used as an index below, so one outside this
    // inventory ends the drop with nothing removed.
    if (e->slot < 0 || e->slot >= inv.SlotAmount()) return;
    // Read before the removal as well, since the slot may be empty afterwards.
    const int durability = inv[e->slot].durability();
    // The picture is read before the removal: the record's item may be the slot's own copy,
    // which goes with the items.
    std::string sprite;
    // An item with durability and pictures for it shows the one nearest to its present state;
    // otherwise its plain sprite is used. With no item the name stays empty.
    if (const Item* item = e->item.Get())
        sprite = item->hasDurability && !item->durabilityImages().empty()
                     ? InventoryUI::GetNearestSprite(*item, durability)
                     : item->sprite;
    InventoryController::RemoveItemInSlot(e->inv, e->slot, e->amount, false, nullptr, BroadcastEventType::RemoveItem,
                                          std::nullopt, false);
    // The drop position has only x and y; z is set to 0.
    const engine::Vec3 at{e->positionDropped.x, e->positionDropped.y, 0};
    engine::GameObject& dropped = droppedItemObj ? engine::Instantiate(*droppedItemObj, gameObject().scene())
                                                 : gameObject().scene().CreateObject("DroppedItem");
    dropped.transform().SetPosition(at);
    dropped.transform().SetRotation({});
    if (auto item = dropped.GetComponent<DroppedItem>()) {
        item->SetSprite(sprite);
        item->SetAmount(e->amount);
    }
}

}  // namespace Kervan
