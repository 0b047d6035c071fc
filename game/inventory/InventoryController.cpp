/*
 * Finds live inventories, checks permissions and puts items into slots. Adding runs in stages:
 * AddItem tops up matching stacks and hands the rest to AddItemToNewSlot, while AddItemToSlot
 * works on one numbered slot. They read a slot into a local copy, change it and write it back, so
 * leaving before the write keeps the slot as it was. Their result is the number not added, apart
 * from the -1 of AddItemToSlot. The registry is a shared static list that the lookups search in
 * order.
 */
#include "game/inventory/InventoryController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/ItemGroup.h"
#include "game/inventory/SlotEdit.h"
#include "game/inventory/ToolTipInfo.h"

namespace Kervan {

using engine::Log;
using engine::Ref;
using Handler = InventoryHandler;
using namespace slot_edit;

std::vector<Ref<InventoryUI>> InventoryController::inventoriesUI;
std::vector<Ref<Inventory>> InventoryController::inventories;
InventoryData InventoryController::inventoryData;

// --- registry and queries

Ref<Inventory> InventoryController::GetInventoryById(int id) {
    // Entries can be empty references, hence the test before reading. If two inventories share an
    // id, the one registered first is returned.
    for (const auto& inv : inventories)
        if (inv && inv->id == id) return inv;
    return {};
}

Ref<Inventory> InventoryController::GetInventoryWithKey(std::string_view key) {
    for (const auto& inv : inventories)
        if (inv && inv->key == key) return inv;
    // Unlike the search by id, which answers an empty reference, a missing key throws, so a
    // returned reference points at an inventory.
    throw std::logic_error("Sequence contains no matching element: no inventory with key '" + std::string(key) + "'");
}

Ref<Inventory> InventoryController::GetInventory(int index) { return inventories.at(static_cast<std::size_t>(index)); }

Slot InventoryController::GetSlotInInventory(int invIndex, int slotIndex) {
    Ref<Inventory> inv = GetInventory(invIndex);
    // GetInventory has already checked the position; this catches an entry that is still listed
    // but whose reference is empty.
    if (!inv) throw std::out_of_range("the inventory at position " + std::to_string(invIndex) + " no longer exists");
    return (*inv)[slotIndex];
}

InventoryData InventoryController::SaveInventoryData() {
    // Copies the list of references, not the slots: a later change to a slot shows through the
    // snapshot too.
    inventoryData = InventoryData(inventories);
    return inventoryData;
}

InventoryData InventoryController::LoadInventoryData(const InventoryData& loadData) {
    // Replaces the whole registry, so inventories registered after the snapshot was taken drop out
    // of it. Saving again afterwards keeps inventoryData equal to the new list.
    inventories = loadData.inventories;
    return SaveInventoryData();
}

Ref<ToolTipInfo> InventoryController::GetTooltipInfoFromSlot(Ref<Inventory> inv, int slot) {
    Inventory* p = inv.Get();
    if (!p) {
        Log::Error("Null inventory provided for GetTooltipInfoFromSlot");
        return {};
    }
    if (slot < 0 || slot >= p->SlotAmount()) {
        Log::Error("Slot number provided for GetTooltipInfoFromSlot is outside the inventory slots array bounds");
        return {};
    }
    // An empty slot has no tooltip to give.
    const Slot& s = (*p)[slot];
    return s.item ? s.item->tooltip : Ref<ToolTipInfo>{};
}

std::optional<CheckItemData> InventoryController::CheckItemInInventory(Ref<Inventory> inv, Ref<Item> itemToCheck,
                                                                       int minAmount, Ref<Item> itemInstance,
                                                                       InventoryProtection acceptableInvProtections,
                                                                       SlotProtection acceptableSlotProtections,
                                                                       bool mustBeOnSameSlot, bool ignoreItemInstance,
                                                                       std::optional<std::vector<int>> slotsToCheck) {
    Inventory* p = inv.Get();
    if (!p) {
        Log::Error("Null inventory provided for CheckItemInInventory");
        return std::nullopt;
    }
    Item* templ = itemToCheck.Get();
    if (!templ) {
        Log::Error("Null item to check provided for CheckItemInInventory");
        return std::nullopt;
    }
    // The mask is an upper limit, the reverse of the Accepts functions below, which ask for flags
    // to be present. Inventory bits 011 against an acceptable 001 leave 010, so there is no
    // answer.
    if ((Bits(p->interactiable) & ~Bits(acceptableInvProtections)) != 0) return std::nullopt;
    std::vector<int> checked;
    if (slotsToCheck) {
        checked = std::move(*slotsToCheck);
    } else {
        for (int i = 0; i < p->SlotAmount(); ++i) checked.push_back(i);
    }
    // Without an instance the template itself is what the slot's instance is compared with.
    const Item* match = itemInstance ? itemInstance.Get() : templ;
    std::vector<int> counting;
    std::vector<int> amounts;
    for (int index : checked) {
        // A number past the end is left out of the search but still appears in slotsChecked of the
        // answer.
        if (index >= p->SlotAmount()) {
            Log::Warning("Provided slot index to check is out of array bounds (index: " + std::to_string(index) +
                         " Array lenght: " + std::to_string(p->SlotAmount()) + ")\n The code continued to next index");
            continue;
        }
        Slot s = Read(*p, index);
        if ((Bits(s.interative) & ~Bits(acceptableSlotProtections)) != 0) continue;
        // The template must be the same object, while the instance below only has to be equal by
        // value.
        if (s.item.Get() != templ) continue;
        if (!ignoreItemInstance && !Item::ValueEqual(s.ItemInstance(), match)) continue;
        counting.push_back(index);
        amounts.push_back(s.amount);
    }
    // One stack must reach minAmount here, and the first that does is reported; otherwise the
    // stacks are summed. Stacks of 3 and 4 with minAmount 5 fail on the same slot but pass
    // together with amount 7. A failed check reports amount 0 and no slots, even when some items
    // were found.
    if (mustBeOnSameSlot) {
        for (std::size_t k = 0; k < counting.size(); ++k)
            if (amounts[k] >= minAmount)
                return CheckItemData{inv, checked, {counting[k]}, amounts[k], true, true, itemToCheck};
        return CheckItemData{inv, checked, {}, 0, false, true, itemToCheck};
    }
    int sum = 0;
    for (int a : amounts) sum += a;
    if (sum >= minAmount) return CheckItemData{inv, checked, counting, sum, true, false, itemToCheck};
    return CheckItemData{inv, checked, {}, 0, false, false, itemToCheck};
}

// --- permissions

bool InventoryController::AcceptsInventoryProtection(Ref<Inventory> inv, MethodType methodType) {
    Inventory* p = inv.Get();
    if (!p) return false;
    const std::uint32_t bits = Bits(p->interactiable);
    if (bits == 0) return false;
    // Every bit asked for must be set. Drop asks for two, Drop and Remove, so a test for a nonzero
    // overlap would let an inventory with just one of them pass.
    auto holds = [bits](InventoryProtection need) { return (bits & Bits(need)) == Bits(need); };
    switch (methodType) {
        case MethodType::Drop:
            return holds(DropInvFlags);
        case MethodType::Add:
            return holds(InventoryProtection::Add);
        case MethodType::Remove:
            return holds(InventoryProtection::Remove);
        case MethodType::Use:
            return holds(InventoryProtection::Use);
        case MethodType::Swap:
            return holds(InventoryProtection::InventoryToInventory);
        case MethodType::LocalSwap:
            return holds(InventoryProtection::SlotToSlot);
        default:
            // A method type without a case of its own needs all six flags (63).
            return holds(AllInventoryFlags);
    }
}

bool InventoryController::AcceptsSlotProtection(const Slot& slot, MethodType methodType) {
    const std::uint32_t bits = Bits(slot.interative);
    if (bits == 0) return false;
    auto holds = [bits](SlotProtection need) { return (bits & Bits(need)) == Bits(need); };
    switch (methodType) {
        case MethodType::Add:
            return holds(SlotProtection::Add);
        case MethodType::Remove:
            return holds(SlotProtection::Remove);
        case MethodType::Use:
            return holds(SlotProtection::Use);
        case MethodType::Swap:
        // A slot has one Swap flag for both kinds of swap; the inventory's flags tell them apart.
        case MethodType::LocalSwap:
            return holds(SlotProtection::Swap);
        default:
            // Method types not listed here, Drop among them, need all four slot flags (15).
            return holds(AllSlotFlags);
    }
}

bool InventoryController::Admits(const Slot& slot, const Item* item) {
    ItemGroup* group = slot.whitelist.Get();
    return !group || group->Contains(item);
}

// --- adding

int InventoryController::AddItem(Ref<Inventory> inv, Ref<Item> item, int amount, Ref<Item> itemInstance,
                                 BroadcastEventType e, bool overrideSlotProtection, std::optional<int>) {
    if (!AcceptsInventoryProtection(inv, MethodType::Add)) return amount;
    Item& templ = RequireItem(item, "Null item provided for AddItem", "Null Item was provided");
    if (amount < 1) return amount;
    Ref<Item> match = itemInstance ? itemInstance : item;
    // Items that do not stack have no stacks to top up, so they go straight to empty slots.
    if (!templ.stackable) return AddItemToNewSlot(inv, item, amount, match, e);

    // The permission test above has already turned away a missing inventory, so the reference can
    // be followed here.
    Inventory& target = *inv;
    for (int i = 0; i < target.SlotAmount(); ++i) {
        Slot s = Read(target, i);
        // Only stacks of this very template with room left are of interest; empty slots wait for
        // the second stage.
        if (s.item.Get() != &templ || s.amount == templ.maxAmount) continue;
        if (!overrideSlotProtection && !AcceptsSlotProtection(s, MethodType::Add)) continue;
        // Comparing instances by value keeps items in a different state from merging into one
        // stack.
        if (!Admits(s, &templ) || !Item::ValueEqual(s.ItemInstance(), match.Get())) continue;
        if (amount + s.amount <= templ.maxAmount) {
            s.amount += amount;
            target[i] = s;
            amount = 0;
            break;
        }
        // With maxAmount 10, adding 7 to a stack of 6 fills it to 10 and carries 3 on to the next
        // slot. The carry must be worked out before s.amount is overwritten.
        amount = amount + s.amount - templ.maxAmount;
        s.amount = templ.maxAmount;
        target[i] = s;
    }
    // AddItemToNewSlot reports for itself, so the event below is sent only when existing stacks
    // took everything. Stacks filled above stay filled even if no empty slot is found.
    if (amount > 0) return AddItemToNewSlot(inv, item, amount, match, e);
    Handler::Send(e, Handler::AddItemEventArgs(inv, false, false, item, 0, std::nullopt));
    return 0;
}

int InventoryController::AddItemToNewSlot(Ref<Inventory> inv, Ref<Item> item, int amount, Ref<Item> itemInstance,
                                          BroadcastEventType e, bool overrideSlotProtection,
                                          std::optional<int> durability) {
    Inventory& target = RequireInventory(inv, "Null inventory provided for AddItemToNewSlot");
    Item& templ = RequireItem(item, "Null item provided for AddItemToNewSlot");
    if (!AcceptsInventoryProtection(inv, MethodType::Add)) return amount;
    if (amount < 1) return amount;
    // Without a durability from the caller, new slots start with the template's value.
    const int dur = durability.value_or(templ.durability);
    const Item* instance = itemInstance ? itemInstance.Get() : &templ;
    const int count = target.SlotAmount();
    // The last slot has branches of its own: nothing can be passed on from there, so the leftover
    // has to be returned.
    const int last = count - 1;
    int remaining = amount;
    auto added = [&](int reported) {
        return Handler::AddItemEventArgs(inv, true, false, item, reported, std::nullopt);
    };

    for (int i = 0; i < count; ++i) {
        Slot s = Read(target, i);
        if (!overrideSlotProtection && !AcceptsSlotProtection(s, MethodType::Add)) continue;
        if (!Admits(s, &templ)) continue;
        if (templ.stackable) {
            // Occupied slots are passed over even when they hold the same template; topping up is
            // AddItem's part.
            if (s.item) continue;
            if (i != last) {
                // With maxAmount 10, 25 items go into three empty slots as 10, 10 and 5.
                const int put = std::min(remaining, templ.maxAmount);
                target[i] = s.SetItemProperties(item, put, dur, instance);
                remaining -= put;
                if (remaining <= 0) {
                    Handler::Send(e, added(put));
                    return 0;
                }
            } else {
                // Built before remaining is reduced, so it carries the count that reached this
                // slot: 15 arriving with maxAmount 10 reports 15 and returns 5.
                const auto event = added(remaining);
                const int put = std::min(remaining, templ.maxAmount);
                target[i] = s.SetItemProperties(item, put, dur, instance);
                remaining -= put;
                if (remaining > 0) {
                    Handler::Send(e, event);
                    Log::Info("Not Enought Room");
                    return remaining;
                }
                Handler::Send(e, added(0));
                return 0;
            }
        } else {
            // An occupied last slot must not be skipped here; it goes on to the branch below,
            // which returns what is left.
            if (s.item && i != last) continue;
            if (i != last) {
                target[i] = s.SetItemProperties(item, 1, dur, instance);
                // Each item takes a slot of its own: 3 items with one free slot before the last
                // fill that one and carry 2 on.
                if (--remaining == 0) {
                    Handler::Send(e, added(0));
                    return 0;
                }
            } else {
                if (s.item) {
                    Log::Info("Not Enought Room");
                    return remaining;
                }
                target[i] = s.SetItemProperties(item, 1, dur, instance);
                if (--remaining > 0) {
                    Log::Info("Not enougth room for " + std::to_string(remaining) + " items");
                    Handler::Send(e, added(remaining));
                    return remaining;
                }
                Handler::Send(e, added(0));
                return 0;
            }
        }
    }
    // Every remaining slot refused.
    Handler::Send(e, added(remaining));
    // Also reached by an inventory without slots. Items placed earlier in the loop are already
    // written and no longer counted in remaining.
    return remaining;
}

int InventoryController::AddItemToSlot(Ref<Inventory> inv, Ref<Item> item, int amount, int slotNumber,
                                       Ref<Item> itemInstance, BroadcastEventType e, bool overrideSlotProtection,
                                       std::optional<int> durability) {
    Inventory& target = RequireInventory(inv, "Null inventory provided for AddItemToSlot");
    Item& templ = RequireItem(item, "Null item provided for AddItemToSlot");
    if (!AcceptsInventoryProtection(inv, MethodType::Add)) return amount;
    Slot s = Read(target, slotNumber);
    // The override skips only this flag test; the whitelist below and the inventory's permission
    // above still apply.
    if (!overrideSlotProtection && !AcceptsSlotProtection(s, MethodType::Add)) return amount;
    if (!Admits(s, &templ)) return amount;
    // Besides refusing empty requests, this keeps amount from being zero in the division further
    // down.
    if (amount < 1) return amount;
    const int dur = durability.value_or(templ.durability);
    const Item* instance = itemInstance ? itemInstance.Get() : &templ;
    int result = 0;

    // Three cases follow: topping up a stack, starting one in an empty slot, and placing a single
    // item that does not stack.
    if (templ.stackable && s.item) {
        if (s.item.Get() != &templ) {
            Log::Info("Slot " + std::to_string(slotNumber) + " is already occupied with a different item");
            Handler::Send(e, Handler::AddItemEventArgs(inv, false, false, nullptr, 0, slotNumber));
            // A negative result cannot be a leftover, so callers must test for it before using the
            // value as a count.
            return -1;
        }
        // Same template but a different instance: refused with the full amount, not with -1.
        if (!Item::ValueEqual(s.ItemInstance(), instance)) return amount;
        if (amount + s.amount >= templ.maxAmount) {
            // An exact fit lands here too: 4 added to 6 with maxAmount 10 leaves 0.
            const int left = amount + s.amount - templ.maxAmount;
            // A topped-up stack keeps the durability it had; dur is used only where the slot was
            // empty.
            target[slotNumber] = WithItem(s, item, templ.maxAmount, s.durability(), instance);
            return left;
        }
        s.amount += amount;
        target[slotNumber] = s;
    } else if (templ.stackable) {
        if (amount >= templ.maxAmount) {
            // 12 items into an empty slot with maxAmount 10 write 10 and return 2.
            target[slotNumber] = s.SetItemProperties(item, templ.maxAmount, dur, instance);
            return amount - templ.maxAmount;
        }
        target[slotNumber] = s.SetItemProperties(item, amount, dur, instance);
    } else {
        if (s.item) return amount;
        // Several non-stackable items into one slot: the one that fits gets its share.
        target[slotNumber] = s.SetItemProperties(item, 1, dur / amount, instance);
        // With amount 4 and durability 100 the slot gets one item at 25, and 3 are returned.
        result = std::max(amount - 1, 0);
    }
    Handler::Send(e, Handler::AddItemEventArgs(inv, false, true, item, amount, slotNumber));
    return result;
}

int InventoryController::AddItem(Ref<Inventory> inv, Ref<Item> item, int amount, std::optional<int> durability) {
    // The null instance makes the full form use the template as the instance.
    return AddItem(inv, item, amount, nullptr, BroadcastEventType::AddItem, false, durability);
}

// A slot is meant only when all five arguments are given: with four, an integer in fourth place
// selects the form above and is read as a durability.
int InventoryController::AddItem(Ref<Inventory> inv, Ref<Item> item, int amount, int slotNumber,
                                 std::optional<int> durability) {
    return AddItemToSlot(inv, item, amount, slotNumber, nullptr, BroadcastEventType::AddItem, false, durability);
}

int InventoryController::AddItemToNewSlot(Ref<Inventory> inv, Ref<Item> item, int amount,
                                          std::optional<int> durability) {
    // Passing the instance and event selects the full overload, so this does not call itself.
    return AddItemToNewSlot(inv, item, amount, nullptr, BroadcastEventType::AddItem, false, durability);
}

int InventoryController::AddItemToSlot(Ref<Inventory> inv, Ref<Item> item, int amount, int slotNumber,
                                       std::optional<int> durability) {
    return AddItemToSlot(inv, item, amount, slotNumber, nullptr, BroadcastEventType::AddItem, false, durability);
}

}  // namespace Kervan
