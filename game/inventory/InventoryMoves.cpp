// Removing, dropping, using, rearranging and moving items: the operations of
// InventoryController that take items out of slots or move them between slots.
//
// Every move keeps the number of items: what leaves one slot arrives in another. A slot is
// never moved onto itself (that would count its items twice), and a product slot is never
// the target of a move.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/inventory/HeroLevelGate.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/SlotEdit.h"

namespace Kervan {

using engine::Log;
using engine::Ref;
using Handler = InventoryHandler;
using namespace slot_edit;

namespace {

constexpr const char* kNotEnoughItems = "There arent enought items to take out!";

// `overrideSlotProtection` lifts only the per-slot swap protection; the product target and
// admission rules hold regardless. Admission is checked crosswise: the native item against the
// target slot, and the target item against the native slot.
bool SwapAllowedOnSlots(const Slot& native, const Slot& target, bool overrideSlotProtection) {
    if (target.isProductSlot) return false;
    if (!overrideSlotProtection && (!InventoryController::AcceptsSlotProtection(native, MethodType::Swap) ||
                                    !InventoryController::AcceptsSlotProtection(target, MethodType::Swap)))
        return false;
    // An empty incoming side is always admitted.
    return (!native.item || InventoryController::Admits(target, native.item.Get())) &&
           (!target.item || InventoryController::Admits(native, target.item.Get()));
}

// Exchanges the item halves of two slots; a product slot only hands its item to an empty slot.
bool ExchangeItems(Slot& native, Slot& target) {
    // A product slot may be emptied but not filled, so with an item waiting on the other side the
    // exchange is refused before either slot changes.
    if (native.isProductSlot && target.item) return false;
    // Both results are built from the untouched pair first; assigning one slot straight away would
    // make the other copy its own item back.
    Slot newNative = WithItemOf(native, target);
    Slot newTarget = WithItemOf(target, native);
    native = std::move(newNative);
    target = std::move(newTarget);
    return true;
}

// Reports a removal. Asked for as a drop, the item's drop event stands for it; an inventory
// that may not drop gets no drop event from the item, but its items are gone all the same, so
// listeners hear a plain removal.
void ReportRemoval(Ref<Inventory> inv, BroadcastEventType e, const Handler::RemoveItemEventArgs& removal, Item& dropped,
                   bool fromSpecificSlot, int slot, std::optional<engine::Vec3> dropPosition) {
    if (e != BroadcastEventType::DropItem)
        Handler::Send(e, removal);
    else if (InventoryController::AcceptsInventoryProtection(inv, MethodType::Drop))
        dropped.OnDrop(inv, fromSpecificSlot, slot, removal.amount, false, dropPosition.value_or(engine::Vec3{}));
    else
        Handler::Send(BroadcastEventType::RemoveItem, removal);
}

}  // namespace

// --- removing

bool InventoryController::RemoveItemInSlot(Ref<Inventory> inv, int slot, int amount, bool ignoreInstance,
                                           Ref<Item> itemInstance, BroadcastEventType e,
                                           std::optional<engine::Vec3> dropPosition, bool overrideSlotProtecion) {
    // Takes exactly `amount` from one slot or nothing. Each test stands before the slot is
    // written, so a false result means the slot is unchanged.
    Inventory& target = RequireInventory(inv, "Null inventory provided for RemoveItemInSlot");
    Slot s = Read(target, slot);
    if (!s.item || !AcceptsInventoryProtection(inv, MethodType::Remove)) return false;
    if (!overrideSlotProtecion && !AcceptsSlotProtection(s, MethodType::Remove)) return false;
    // With no instance given, the slot's own instance is compared with itself, so the instance
    // test narrows the removal only when the caller supplies one.
    const Item* match = itemInstance ? itemInstance.Get() : s.ItemInstance();
    if (!ignoreInstance && !Item::ValueEqual(s.ItemInstance(), match)) return false;
    if (amount < 1) return false;
    if (amount > s.amount) {
        Log::Info(kNotEnoughItems);
        return false;
    }
    Handler::RemoveItemEventArgs event(inv, false, amount, s.item, slot);
    std::shared_ptr<Item> before = s.SharedItemInstance();  // kept alive for the drop listeners
    target[slot] = amount == s.amount ? Emptied(s) : Shrunk(s, amount);
    ReportRemoval(inv, e, event, *before, true, slot, dropPosition);
    return true;
}

// Unlike RemoveItemInSlot, this takes what the slot has and returns what is still missing. A
// refusal returns `amount` unchanged, so for a positive amount an equal result means nothing was
// taken.
int InventoryController::RemoveItem(Ref<Inventory> inv, int slot, int amount, bool ignoreInstance,
                                    Ref<Item> itemInstance, BroadcastEventType e,
                                    std::optional<engine::Vec3> dropPosition, bool overrideSlotProtecion) {
    Inventory& target = RequireInventory(inv, "Null inventory provided for RemoveItemInSlot");
    Slot s = Read(target, slot);
    if (!s.item || !AcceptsInventoryProtection(inv, MethodType::Remove)) return amount;
    if (!overrideSlotProtecion && !AcceptsSlotProtection(s, MethodType::Remove)) return amount;
    const Item* match = itemInstance ? itemInstance.Get() : s.ItemInstance();
    if (!ignoreInstance && !Item::ValueEqual(s.ItemInstance(), match)) return amount;
    if (amount < 1) return amount;
    Handler::RemoveItemEventArgs event(inv, false, amount, s.item, slot);
    std::shared_ptr<Item> before = s.SharedItemInstance();
    // Asking for 8 from a stack of 5 gives 3 still to find and empties the slot; asking for 3
    // gives max(-2, 0) = 0 and leaves 2 in it.
    const int left = std::max(amount - s.amount, 0);
    target[slot] = amount >= s.amount ? Emptied(s) : Shrunk(s, amount);
    ReportRemoval(inv, e, event, *before, true, slot, dropPosition);
    return left;
}

// Works across the whole inventory in two passes, counting first and taking second, so a shortage
// is found before any slot is written. The result is all or nothing.
bool InventoryController::RemoveItem(Ref<Inventory> inv, Ref<Item> item, int amount, bool ignoreInstance,
                                     Ref<Item> itemInstance, BroadcastEventType e,
                                     std::optional<engine::Vec3> dropPosition, bool overrideSlotProtection) {
    Inventory& target = RequireInventory(inv, "Null inventory provided for RemoveItem");
    Item& templ = RequireItem(item, "Null item provided for RemoveItem");
    if (!AcceptsInventoryProtection(inv, MethodType::Remove)) return false;
    if (amount < 1) return false;
    // The template is the default measure, so without an instance only stacks whose instance still
    // equals the template by value are taken, unless ignoreInstance is set.
    const Item* match = itemInstance ? itemInstance.Get() : &templ;
    // The slots counted are the slots taken from, so a stack of another instance stays.
    auto takesPart = [&](const Slot& s) {
        // Items are matched by identity with the template object. Both passes use this one test;
        // if they differed, the count could promise items that the second pass would not take.
        return s.item.Get() == &templ && (overrideSlotProtection || AcceptsSlotProtection(s, MethodType::Remove)) &&
               (ignoreInstance || Item::ValueEqual(s.ItemInstance(), match));
    };
    int count = 0;
    for (int i = 0; i < target.SlotAmount(); ++i) {
        Slot s = Read(target, i);
        if (takesPart(s)) count += s.amount;
    }
    if (count < amount) {
        Log::Info(kNotEnoughItems);
        return false;
    }
    // Slots are drained in index order. For 7 items from stacks of 5 and 4, the first is emptied,
    // leaving 2 to take, and the second shrinks to 2.
    int toTake = amount;
    int lastEmptied = 0;
    int takenFromLast = 0;
    for (int i = 0; i < target.SlotAmount() && toTake > 0; ++i) {
        Slot s = Read(target, i);
        if (!takesPart(s)) continue;
        if (s.amount > toTake) {
            target[i] = Shrunk(s, toTake);
            takenFromLast = toTake;
            toTake = 0;
        } else {
            target[i] = Emptied(s);
            toTake -= s.amount;
            lastEmptied = i;
            takenFromLast = 0;
        }
    }
    Handler::RemoveItemEventArgs event(inv, false, takenFromLast, item, std::nullopt);
    ReportRemoval(inv, e, event, templ, false, lastEmptied, dropPosition);
    return true;
}

// --- dropping

bool InventoryController::DropItem(Ref<Inventory> inv, int amount, std::optional<engine::Vec3> dropPosition,
                                   Ref<Item> item, BroadcastEventType e, bool overrideSlotProtecion) {
    // Drop permission is asked for here, and the removal this hands over to asks for Remove as
    // well, so an inventory must accept both.
    RequireInventory(inv, "Null inventory provided for DropItem");
    if (!AcceptsInventoryProtection(inv, MethodType::Drop)) return false;
    if (!item) {
        Log::Error("Null item provided for DropItem");
        return false;
    }
    // With no instance passed and instances not ignored, only stacks equal to the plain template
    // are dropped; a stack that carries a changed instance stays.
    return RemoveItem(inv, item, amount, false, nullptr, e, dropPosition, overrideSlotProtecion);
}

bool InventoryController::DropItem(Ref<Inventory> inv, int amount, std::optional<engine::Vec3> dropPosition, int slot,
                                   BroadcastEventType e, bool overrideSlotProtecion) {
    Inventory& target = RequireInventory(inv, "Null inventory provided for DropItem");
    if (!AcceptsInventoryProtection(inv, MethodType::Drop)) return false;
    // Bounds are tested ahead of the removal, so a bad slot is logged and thrown as an error
    // instead of giving false. An inventory that may not drop returns first, whatever the slot
    // number.
    if (slot < 0 || slot >= target.SlotAmount()) {
        Log::Error("Invalid slot number provided for DropItem; slot number: " + std::to_string(slot));
        throw ArgumentOutOfRangeError("slot", "The slot number provided was out of the inventory slots bounds");
    }
    return RemoveItemInSlot(inv, slot, amount, false, nullptr, e, dropPosition, overrideSlotProtecion);
}

// --- using

void InventoryController::UseItemInSlot(Ref<Inventory> inv, int slot, BroadcastEventType e,
                                        bool overrideSlotProtection) {
    // Settles the cost of a use before its effect: the slot is worn down or consumed first, and a
    // cost that cannot be paid ends the call with neither OnUse nor the use event.
    Inventory& target = RequireInventory(inv, "Null inventory provided for UseItemInSlot");
    if (!AcceptsInventoryProtection(inv, MethodType::Use)) return;
    Slot s = Read(target, slot);
    if (!overrideSlotProtection && !AcceptsSlotProtection(s, MethodType::Use)) return;
    if (!s.item) return;
    // Held separately because consuming may empty the slot, while OnUse and the event below still
    // need the item.
    Ref<Item> templRef = s.item;
    Item& templ = *templRef;
    auto consume = [&] {
        // A consumable that uses up none of itself is used with nothing taken.
        if (templ.useHowManyWhenUsed == 0) return true;
        // The removal goes out as RemoveItem, so listeners hear it before the use event. It also
        // needs the inventory and the slot to accept Remove, since slot protection is not
        // overridden here.
        return RemoveItemInSlot(inv, slot, templ.useHowManyWhenUsed, false, nullptr, BroadcastEventType::RemoveItem,
                                std::nullopt, false);
    };
    auto wear = [&] {
        if (s.durability() <= 0) return false;
        Slot::SetDurability(s, s.durability() - 1, false);
        // The worn copy goes back at once, so a following consume reads the slot with its new
        // durability.
        target[slot] = s;
        return true;
    };
    // Items with both flags are worn on each use and consumed only when durability reaches 0: 3
    // becomes 2 and nothing is taken, 1 becomes 0 and the amount per use is removed.
    if (templ.destroyOnUse && templ.hasDurability) {
        if (!wear()) return;
        if (s.durability() == 0 && !consume()) return;
    } else if (templ.destroyOnUse) {
        if (!consume()) return;
    } else if (templ.hasDurability) {
        if (!wear()) return;
    }
    // An item with neither flag arrives here directly, with its slot untouched.
    templ.OnUse(inv, slot);
    Handler::Send(e, Handler::UseItemEventArgs(inv, templRef, slot));
}

void InventoryController::UseItem(Ref<Inventory> inv, Ref<Item> item, BroadcastEventType e,
                                  bool overrideSlotProtection) {
    Inventory& target = RequireInventory(inv, "Null inventory provided for UseItemInSlot");
    if (!item) return;
    // The first slot in index order that holds the item and accepts Use is chosen, and the search
    // ends there even if UseItemInSlot then refuses.
    for (int i = 0; i < target.SlotAmount(); ++i) {
        const Slot& s = target[i];
        if (s.item.Get() == item.Get() && (overrideSlotProtection || AcceptsSlotProtection(s, MethodType::Use))) {
            UseItemInSlot(inv, i, e, overrideSlotProtection);
            return;
        }
    }
}

// --- rearranging inside one inventory

void InventoryController::SwapItemsInSlots(Ref<Inventory> inv, int nativeSlot, int targetSlot, BroadcastEventType e,
                                           bool overrideSlotProtection) {
    Inventory& owner = RequireInventory(inv, "Null inventory provided for SwapItemsInSlots");
    Slot native = Read(owner, nativeSlot);
    // Only the native side must hold an item. An empty target is allowed and turns the swap into a
    // move.
    if (!native.item) {
        Log::Error("Null item provided for SwapItemsInCertainAmountInSlots");
        return;
    }
    Slot target = Read(owner, targetSlot);
    if (!AcceptsInventoryProtection(inv, MethodType::LocalSwap)) return;
    if (!SwapAllowedOnSlots(native, target, overrideSlotProtection)) return;
    Ref<Item> targetBefore = target.item;
    if (!ExchangeItems(native, target)) return;
    owner[nativeSlot] = native;
    owner[targetSlot] = target;
    // Read after the write, the target slot holds the item that came from the native slot; the
    // event names it first and the displaced item second.
    Handler::Send(e, Handler::SwapItemsEventArgs(inv, nativeSlot, targetSlot, owner[targetSlot].item, targetBefore,
                                                 std::nullopt));
}

int InventoryController::SwapItemsInCertainAmountInSlots(Ref<Inventory> inv, int nativeSlot, int targetSlot,
                                                         std::optional<int> _amount, BroadcastEventType e,
                                                         bool overrideSlotProtection) {
    Inventory& owner = RequireInventory(inv, "Null inventory provided for SwapItemsInCertainAmountInSlots");
    Slot native = Read(owner, nativeSlot);
    // Non-stackable items move as whole slots, so the requested amount plays no part, and the
    // nested call reports the swap as SwapItem instead of `e`.
    if (native.item && !native.item->stackable) {
        SwapItemsInSlots(inv, nativeSlot, targetSlot, BroadcastEventType::SwapItem, false);
        return 0;
    }
    // No amount means the whole stack. The value is worked out before the empty check, since the
    // refusals below return it as the count not moved.
    const int count = _amount.value_or(native.amount);
    if (!native.item) {
        Log::Error("Null item provided for SwapItemsInCertainAmountInSlots");
        return count;
    }
    Slot target = Read(owner, targetSlot);
    // Both copies would describe the same slot here, and writing back the shrunken native copy
    // would overwrite what the target branch had just stored.
    if (nativeSlot == targetSlot) return count;
    if (!AcceptsInventoryProtection(inv, MethodType::LocalSwap)) return count;
    if (!SwapAllowedOnSlots(native, target, overrideSlotProtection)) return count;
    if (count <= 0 || count > native.amount) return count;

    int moved = count;
    int left = 0;
    if (!target.item) {
        // Splits the stack: moving 4 of 10 puts 4 in the target, with the same durability and
        // instance, and leaves 6 behind.
        owner[targetSlot] = WithItem(target, native.item, count, native.durability(), native.ItemInstance());
        owner[nativeSlot] = Shrunk(native, count);
    } else if (target.item == native.item) {
        if (!Item::ValueEqual(native.ItemInstance(), target.ItemInstance())) return count;
        // The add comes first because it returns what did not fit, and only the rest may leave the
        // native slot. With 5 asked and 2 left over, native shrinks by 3 and 3 is reported as
        // moved.
        left = AddItemToSlot(inv, native.item, count, targetSlot, Ref<Item>(native.ItemInstance()),
                             BroadcastEventType::AddItem, false);
        owner[nativeSlot] = Shrunk(native, count - left);
        moved = count - left;
    } else {
        // Different items cannot merge, so whole slots change places. The nested swap sends its
        // own event, and returning here keeps a second one from following.
        SwapItemsInSlots(inv, nativeSlot, targetSlot, BroadcastEventType::SwapItem, false);
        return 0;
    }
    Handler::Send(e, Handler::SwapItemsEventArgs(inv, nativeSlot, targetSlot, owner[targetSlot].item,
                                                 owner[nativeSlot].item, moved));
    return left;
}

// --- moving between inventories

bool InventoryController::SwapThruInventories(Inventory& nativeInv, Inventory& targetInv, int nativeSlot,
                                              int targetSlot, BroadcastEventType e, bool overrideSlotProtection) {
    Slot native = Read(nativeInv, nativeSlot);
    Slot target = Read(targetInv, targetSlot);
    if (!AcceptsInventoryProtection(&nativeInv, MethodType::Swap) ||
        !AcceptsInventoryProtection(&targetInv, MethodType::Swap))
        return false;
    if (!SwapAllowedOnSlots(native, target, overrideSlotProtection)) return false;
    // Both items are tested, because each one crosses into the other inventory.
    if (!HeroLevelGate::Allows(native.item.Get()) || !HeroLevelGate::Allows(target.item.Get())) return false;
    Ref<Item> targetBefore = target.item;
    if (!ExchangeItems(native, target)) return false;
    nativeInv[nativeSlot] = native;
    targetInv[targetSlot] = target;
    Handler::Send(e, Handler::SwapItemsTrhuInvEventArgs(&nativeInv, &targetInv, nativeSlot, targetSlot,
                                                        targetInv[targetSlot].item, targetBefore, std::nullopt));
    return true;
}

void InventoryController::SwapItemsThruInventoriesInSlots(Ref<Inventory> nativeInv, Ref<Inventory> targetInv,
                                                          int nativeSlot, int targetSlot, BroadcastEventType e,
                                                          bool overrideSlotProtection) {
    Inventory& from = RequireInventory(nativeInv, "Null inventory provided for SwapItemsInSlots", "nativeInv");
    Inventory& to = RequireInventory(targetInv, "Null inventory provided for SwapItemsInSlots", "targetInv");
    SwapThruInventories(from, to, nativeSlot, targetSlot, e, overrideSlotProtection);
}

int InventoryController::SwapItemThruInventoriesSlotToSlot(Ref<Inventory> nativeInv, Ref<Inventory> targetInv,
                                                           int nativeSlotNumber, int targetSlotNumber, int amount,
                                                           BroadcastEventType e, bool overrideSlotProtection) {
    Inventory& from = RequireInventory(
        nativeInv, "Null native inventory provided for SwapItemThruInventoriesSlotToSlot", "nativeInv");
    Inventory& to = RequireInventory(targetInv, "Null target inventory provided for SwapItemThruInventoriesSlotToSlot",
                                     "targetInv");
    Slot native = Read(from, nativeSlotNumber);
    Slot target = Read(to, targetSlotNumber);
    // Equipment takes this road: the whole slot moves.
    if (native.item && !native.item->stackable)
        return SwapThruInventories(from, to, nativeSlotNumber, targetSlotNumber, BroadcastEventType::SwapTrhuInventory,
                                   false)
                   ? 0
                   : amount;

    if (&from == &to && nativeSlotNumber == targetSlotNumber) return amount;
    if (!AcceptsInventoryProtection(nativeInv, MethodType::Swap) ||
        !AcceptsInventoryProtection(targetInv, MethodType::Swap))
        return amount;
    if (!SwapAllowedOnSlots(native, target, overrideSlotProtection)) return amount;
    if (!HeroLevelGate::Allows(native.item.Get()) || !HeroLevelGate::Allows(target.item.Get())) return amount;
    // A short native stack is not moved in part: with 3 in the slot and 5 asked, 5 comes back and
    // both slots stay as they are.
    if (amount < 1 || native.amount < amount) return amount;

    int left = 0;
    int moved = amount;
    if (!target.item) {
        to[targetSlotNumber] = WithItem(target, native.item, amount, native.durability(), native.ItemInstance());
        from[nativeSlotNumber] = Shrunk(native, amount);
    } else if (target.item == native.item && Item::ValueEqual(native.ItemInstance(), target.ItemInstance())) {
        // Added first, since the leftover decides how much the native slot may lose: 6 asked with
        // 4 left over shrinks it by 2.
        left = AddItemToSlot(targetInv, native.item, amount, targetSlotNumber, Ref<Item>(native.ItemInstance()),
                             BroadcastEventType::AddItem, false);
        from[nativeSlotNumber] = Shrunk(native, amount - left);
        moved = amount - left;
    } else {
        // The slots exchange whole stacks, whatever count was asked for.
        moved = native.amount;
        // Also reached when both slots hold the same item with unequal instances; the move inside
        // one inventory refuses that case instead.
        if (!ExchangeItems(native, target)) return amount;
        from[nativeSlotNumber] = native;
        to[targetSlotNumber] = target;
    }
    Handler::Send(e, Handler::SwapItemsTrhuInvEventArgs(nativeInv, targetInv, nativeSlotNumber, targetSlotNumber,
                                                        to[targetSlotNumber].item, from[nativeSlotNumber].item, moved));
    return left;
}

bool InventoryController::SwapItemThruInventories(Ref<Inventory> nativeInv, Ref<Inventory> targetInv, Ref<Item> item,
                                                  int amount, bool shouldUseInstanceItem, Ref<Item> itemInstance,
                                                  bool overrideSlotProtection, BroadcastEventType e) {
    Inventory& from =
        RequireInventory(nativeInv, "Null native inventory provided for SwapItemThruInventories", "nativeInv");
    Inventory& to =
        RequireInventory(targetInv, "Null target inventory provided for SwapItemThruInventories", "targetInv");
    Item& templ = RequireItem(item, "Null item provided for SwapItemThruInventories");
    // With one inventory on both sides, the two copies below would start from the same list, and
    // the second assignment at the end would undo the removals of the first, doubling the items.
    if (amount < 1 || &from == &to) return false;
    if (!AcceptsInventoryProtection(nativeInv, MethodType::Swap) ||
        !AcceptsInventoryProtection(targetInv, MethodType::Swap))
        return false;
    if (!HeroLevelGate::Allows(&templ)) return false;
    // Consulted only when shouldUseInstanceItem is set; otherwise stacks of the item are taken
    // whatever their instance.
    const Item* match = itemInstance ? itemInstance.Get() : &templ;
    auto swappable = [&](const Slot& s) {
        return overrideSlotProtection || AcceptsSlotProtection(s, MethodType::Swap);
    };

    // Gather from the native stacks in slot order and place into the target on copies of both
    // lists: stacks of the same instance first, then empty slots. Nothing changes unless all fit.
    std::vector<Slot> source = from.slots;
    std::vector<Slot> dest = to.slots;
    int toMove = amount;
    for (std::size_t i = 0; i < source.size() && toMove > 0; ++i) {
        Slot& s = source[i];
        s.ItemInstance();
        if (s.item.Get() != &templ || !swappable(s)) continue;
        if (shouldUseInstanceItem && !Item::ValueEqual(s.ItemInstance(), match)) continue;
        const int take = std::min(toMove, s.amount);
        int placed = 0;
        // A target slot must accept swaps unless overridden, must not be a product slot and must
        // admit the item; topping up and filling empty slots share this test.
        auto room = [&](const Slot& d) { return swappable(d) && !d.isProductSlot && Admits(d, &templ); };
        if (templ.stackable) {
            for (auto& d : dest) {
                if (placed == take) break;
                if (d.item.Get() != &templ || !room(d) || d.amount >= templ.maxAmount) continue;
                // The comparison is with the current source stack, so items with different
                // instances do not merge even when shouldUseInstanceItem is off.
                if (!Item::ValueEqual(d.ItemInstance(), s.ItemInstance())) continue;
                // With maxAmount 10, 9 items to place and target stacks of 7 and 4, the first
                // receives 3 and the second 6, so no empty slot is needed.
                const int put = std::min(take - placed, templ.maxAmount - d.amount);
                d.amount += put;
                placed += put;
            }
        }
        for (auto& d : dest) {
            if (placed == take) break;
            if (d.item || !room(d)) continue;
            // A non-stackable item fills one slot per unit; a count larger than maxAmount is
            // spread over several empty slots.
            const int put = templ.stackable ? std::min(take - placed, templ.maxAmount) : 1;
            d = WithItem(d, s.item, put, s.durability(), s.ItemInstance());
            placed += put;
        }
        // Returning here discards the copies with whatever was already placed in them, so a target
        // that is too full leaves both inventories as they were.
        if (placed < take) return false;
        s = Shrunk(s, take);
        toMove -= take;
    }
    if (toMove > 0) return false;
    // Both lists are replaced together, once everything has found a place.
    from.slots = std::move(source);
    to.slots = std::move(dest);
    // One event covers the whole transfer. The slot numbers are left unset because several slots
    // on either side may be involved.
    Handler::Send(
        e, Handler::SwapItemsTrhuInvEventArgs(nativeInv, targetInv, std::nullopt, std::nullopt, item, nullptr, amount));
    return true;
}

}  // namespace Kervan
