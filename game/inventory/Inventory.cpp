/*
 * Makes an inventory's live slots from its configuration and brings it into play. OnEnable copies
 * the configured values, clears the initialized flag and calls Initialize, which may replace the
 * slots with the first seed, registers the inventory and announces it. While the flag is set,
 * further Initialize calls return at once.
 */
#include "game/inventory/Inventory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"

namespace Kervan {

namespace {
// A slot value shares its instance with the slot it was copied from; live slots need their
// own, or wearing an item here would wear the configured one, the seed's and every other
// inventory's made from them.
std::vector<Slot> LiveCopies(const std::vector<Slot>& from) {
    // Copying the list still shares the instances; the loop then swaps each one for a clone of the
    // same name.
    std::vector<Slot> live = from;
    for (Slot& slot : live)
        if (slot._itemInstance) slot._itemInstance = slot._itemInstance->Clone(slot._itemInstance->name());
    return live;
}
}  // namespace

void Inventory::Describe(engine::Fields& f) {
    f("inventorySlots", inventorySlots);
    f("_slotAmounts", _slotAmounts);
    f("_id", _id);
    f("_key", _key);
    f("_interactiable", _interactiable);
    f("seeds", seeds);
    f("slots", slots);
    f("id", id);
    f("key", key);
    f("interactiable", interactiable);
    f("hasInitialized", hasInitialized);
}

Slot& Inventory::operator[](int i) { return slots.at(static_cast<std::size_t>(i)); }
const Slot& Inventory::operator[](int i) const { return slots.at(static_cast<std::size_t>(i)); }

void Inventory::SetValues() {
    slots = LiveCopies(inventorySlots);
    id = _id;
    interactiable = _interactiable;
    // The name is stored in _key itself, so a later SetValues keeps it even if the asset has been
    // renamed.
    if (_key.empty()) _key = name();
    key = _key;
}

void Inventory::OnEnable() {
    SetValues();
    // If this stayed true, Initialize would return before loading the seed and registering.
    hasInitialized = false;
    Initialize(true, BroadcastEventType::InitializeInventory);
}

Inventory& Inventory::Initialize(bool loadSeeds, BroadcastEventType e) { return Initialize(this, loadSeeds, e); }

Inventory& Inventory::Initialize(engine::Ref<Inventory> inv, bool loadSeeds, BroadcastEventType e) {
    Inventory* self = inv.Get();
    if (!self) {
        engine::Log::Error("Null inventory provided for Initialize");
        throw ArgumentNullError("inv", "Null inventory provided");
    }
    if (self->hasInitialized) return *self;
    if (!self->seeds.empty() && loadSeeds) self->LoadSeed(0);
    // Set before the event goes out, so a listener that calls Initialize again just gets the
    // inventory back.
    self->hasInitialized = true;
    auto& registry = InventoryController::inventories;
    // An inventory enabled a second time is already listed and must not appear twice.
    if (std::find(registry.begin(), registry.end(), inv) == registry.end()) registry.push_back(inv);
    if (InventoryHandler::current) InventoryHandler::Send(e, InventoryHandler::InitializeInventoryEventArgs(inv));
    return *self;
}

bool Inventory::LoadSeed(int index) {
    // An empty reference in seeds also answers false, and the slots stay as they were.
    if (index < 0 || index >= static_cast<int>(seeds.size()) || !seeds[static_cast<std::size_t>(index)]) return false;
    slots = LiveCopies(seeds[static_cast<std::size_t>(index)]->seedSlots);
    return true;
}

}  // namespace Kervan
