#pragma once
// Helpers the inventory operations share: argument checks with their log lines, and building
// slot values. Not for use outside the inventory's own operations.
#include <string_view>

#include "engine/core/Log.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryFlags.h"
#include "game/inventory/Slot.h"

namespace Kervan::slot_edit {

inline Inventory& RequireInventory(const engine::Ref<Inventory>& inv, std::string_view logLine,
                                   const char* paramName = "inv") {
    if (Inventory* p = inv.Get()) return *p;
    engine::Log::Error(logLine);
    throw ArgumentNullError(paramName, "Null inventory provided");
}

inline Item& RequireItem(const engine::Ref<Item>& item, std::string_view logLine,
                         const char* message = "Null item provided") {
    if (Item* p = item.Get()) return *p;
    engine::Log::Error(logLine);
    throw ArgumentNullError("item", message);
}

// A copy of slot `i` (std::out_of_range outside the list). The instance is made on the stored
// slot first, so the copy shares it instead of making a throw-away one.
inline Slot Read(Inventory& inv, int i) {
    const Slot& stored = inv[i];
    stored.ItemInstance();
    return stored;
}

// The slot with the item half of nullSlot: no item, amount 0, no instance.
inline Slot Emptied(const Slot& slot) { return slot.SetItemProperties(Slot::nullSlot); }

// The slot with a new item half whose durability is carried over as it stands: an item
// whose durability was raised past the maximum on purpose moves with it.
inline Slot WithItem(const Slot& slot, engine::Ref<Item> item, int amount, int durability, const Item* instance) {
    Slot out = slot.SetItemProperties(item, amount, 0, instance);
    Slot::SetDurability(out, durability, true);
    return out;
}

// The slot with the item half of `from`.
inline Slot WithItemOf(const Slot& slot, const Slot& from) {
    if (!from.item) return Emptied(slot);
    return WithItem(slot, from.item, from.amount, from.durability(), from.ItemInstance());
}

// The stack shrunk by `count`, emptied below 1; the remaining items keep their durability.
inline Slot Shrunk(const Slot& slot, int count) {
    if (slot.amount - count < 1) return Emptied(slot);
    Slot out = slot;
    out.amount -= count;
    return out;
}

}  // namespace Kervan::slot_edit
