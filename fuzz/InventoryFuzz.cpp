// Random sequences of inventory operations on random inventories. After every operation:
//   - every inventory keeps its number of slots;
//   - an empty slot has no instance and amount 0; a slot with an item holds at least 1;
//   - a stack never exceeds its template's maxAmount; a non-stackable item is alone (amount 1);
//   - the number of items of each template across all inventories changes only by what the
//     operation reports: moves keep it, adds and removes change it by the count they report,
//     a refusal or an error leaves everything as it was.
// A broken rule aborts, which libFuzzer reports as a finding.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/inventory/HeroLevelGate.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/InventoryTypes.h"
#include "game/inventory/ItemGroup.h"

namespace {

using namespace Kervan;
using IC = InventoryController;
using E = BroadcastEventType;

int Int(FuzzedDataProvider& in, int lo, int hi) { return in.ConsumeIntegralInRange<int>(lo, hi); }

[[noreturn]] void Broken(const char* rule, int op) {
    std::fprintf(stderr, "inventory rule broken after operation %d: %s\n", op, rule);
    std::abort();
}

// Owns all objects of one run. Groups and slots point at items, and slots at groups, so the order
// of the members matters: they are destroyed in reverse, inventories first and items last. The
// unique_ptrs keep each address fixed when a vector grows or the Setup is moved.
struct Setup {
    std::vector<std::unique_ptr<Item>> items;
    std::vector<std::unique_ptr<ItemGroup>> groups;
    std::vector<std::unique_ptr<Inventory>> inventories;
};

// The engine side lives for the whole run: one world, one broadcaster with listeners that
// look at every record they are handed.
struct Stage {
    engine::World world;
    InventoryHandler* handler = nullptr;
    long events = 0;

    Stage() {
        // Operations log their refusals; millions of them would drown the fuzzer's own output.
        engine::Log::SetStderr(false);
        RegisterInventoryTypes();
        engine::Scene& scene = world.CreateScene("Fuzz");
        handler = &scene.CreateObject("Inventories").AddComponent<InventoryHandler>();
        // The listener captures `this`, so a Stage must stay where it was built; TheStage keeps
        // its one instance in a static.
        handler->OnChange.Connect(
            [this](engine::Ref<InventoryHandler>, const InventoryHandler::EventArgs*) { ++events; });
        handler->OnDropItem.Connect([](engine::Ref<InventoryHandler>, const InventoryHandler::DropItemEventArgs* e) {
            // The dropped instance is alive while listeners run.
            if (e && e->inv && !e->item) std::abort();
        });
    }
};

// Built at the first input and kept for later ones, since the fuzzer calls the entry point many
// times in one process.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

// One value in sixteen gives null, to exercise calls without an item. Build makes at least one
// item, so size() - 1 cannot wrap around.
Item* PickItem(FuzzedDataProvider& in, Setup& s) {
    if (Int(in, 0, 15) == 0) return nullptr;
    return s.items[in.ConsumeIntegralInRange<std::size_t>(0, s.items.size() - 1)].get();
}

Inventory* PickInventory(FuzzedDataProvider& in, Setup& s) {
    if (Int(in, 0, 31) == 0) return nullptr;
    return s.inventories[in.ConsumeIntegralInRange<std::size_t>(0, s.inventories.size() - 1)].get();
}

// For 3 slots the range is -1 to 3, where 0 to 2 exist. Without an inventory there is no count to
// go by, so 4 stands in and the call still gets varied slot numbers.
int PickSlot(FuzzedDataProvider& in, const Inventory* inv) {
    const int count = inv ? inv->SlotAmount() : 4;
    // Mostly inside the list, sometimes just outside it.
    return Int(in, -1, count);
}

// Reaches from counts below 1 to 9, which is more than the largest stack Build allows (6), so one
// add can need several slots.
int PickAmount(FuzzedDataProvider& in) { return Int(in, -1, 9); }

E PickEvent(FuzzedDataProvider& in) { return static_cast<E>(Int(in, 0, 11)); }

// Makes the starting state from the input bytes, so the same input gives the same run. Items come
// first because groups and slots choose from them. What it builds must already satisfy CheckSlots,
// or the test before the first operation would blame the inventory code for a bad start.
Setup Build(FuzzedDataProvider& in) {
    Setup s;
    const int itemCount = Int(in, 1, 5);
    for (int i = 0; i < itemCount; ++i) {
        auto item = std::make_unique<Item>();
        item->SetName("Item" + std::to_string(i));
        item->itemName = item->name();
        item->id = i;
        item->stackable = in.ConsumeBool();
        // A non-stackable item gets a maximum of 1, in line with the rule that it is alone in its
        // slot.
        item->maxAmount = item->stackable ? Int(in, 1, 6) : 1;
        item->hasDurability = in.ConsumeBool();
        item->durability = Int(in, 0, 4);
        item->destroyOnUse = in.ConsumeBool();
        item->useHowManyWhenUsed = Int(in, 0, 3);
        item->minLevel = Int(in, 0, 4);
        item->OnEnable();
        s.items.push_back(std::move(item));
    }
    const int groupCount = Int(in, 0, 2);
    for (int g = 0; g < groupCount; ++g) {
        auto group = std::make_unique<ItemGroup>();
        for (auto& item : s.items)
            if (in.ConsumeBool()) group->itemsList.emplace_back(item.get());
        s.groups.push_back(std::move(group));
    }
    const int inventoryCount = Int(in, 1, 3);
    for (int v = 0; v < inventoryCount; ++v) {
        auto inv = std::make_unique<Inventory>();
        inv->SetName("Inv" + std::to_string(v));
        // Mostly permissive, so that operations get past the permission tests.
        inv->_interactiable =
            in.ConsumeBool() ? kAllInventoryProtection : static_cast<InventoryProtection>(Int(in, 0, 63));
        const int slotCount = Int(in, 0, 6);
        for (int k = 0; k < slotCount; ++k) {
            Slot slot;
            if (in.ConsumeBool()) {
                Item& item = *s.items[in.ConsumeIntegralInRange<std::size_t>(0, s.items.size() - 1)];
                // Starting counts and durabilities stay within the template's limits: a stackable
                // item with maxAmount 4 starts with 1 to 4, another item with exactly 1.
                const int amount = item.stackable ? Int(in, 1, item.maxAmount) : 1;
                slot = Slot(&item, amount, false, Int(in, 0, item.durability));
            }
            if (Int(in, 0, 3) == 0) slot.interative = static_cast<SlotProtection>(Int(in, 0, 15));
            // There may be no groups at all; the test for empty comes first so that size() - 1 is
            // not taken of 0.
            if (!s.groups.empty() && Int(in, 0, 3) == 0)
                slot.whitelist = s.groups[in.ConsumeIntegralInRange<std::size_t>(0, s.groups.size() - 1)].get();
            slot.isProductSlot = Int(in, 0, 7) == 0;
            inv->inventorySlots.push_back(std::move(slot));
        }
        inv->OnEnable();
        s.inventories.push_back(std::move(inv));
    }
    return s;
}

std::map<const Item*, long> Totals(const Setup& s) {
    std::map<const Item*, long> totals;
    // Every template gets an entry, even with no item in any slot. An item whose first copy is
    // added or last copy removed can then still be compared before and after.
    for (auto& item : s.items) totals[item.get()] = 0;
    for (auto& inv : s.inventories)
        for (auto& slot : inv->slots)
            if (slot.item) totals[slot.item.Get()] += slot.amount;
    return totals;
}

// `slotCounts` holds the counts taken right after Build, in the order of s.inventories. `op` only
// serves the message; -1 means the starting state.
void CheckSlots(const Setup& s, const std::vector<int>& slotCounts, int op) {
    for (std::size_t v = 0; v < s.inventories.size(); ++v) {
        const Inventory& inv = *s.inventories[v];
        if (inv.SlotAmount() != slotCounts[v]) Broken("the number of slots changed", op);
        for (auto& slot : inv.slots) {
            const Item* item = slot.item.Get();
            if (!item) {
                if (slot.amount != 0) Broken("an empty slot holds a count", op);
                if (slot._itemInstance) Broken("an empty slot keeps an instance", op);
                // The tests below read the template's limits, so an empty slot must stop here.
                continue;
            }
            if (slot.amount < 1) Broken("a slot holds an item but no count", op);
            if (item->stackable && slot.amount > item->maxAmount) Broken("a stack exceeds maxAmount", op);
            if (!item->stackable && slot.amount != 1) Broken("a non-stackable item is not alone", op);
            if (slot._itemInstance && slot._itemInstance.get() == item) Broken("a slot's instance is its template", op);
        }
    }
}

}  // namespace

// Runs one input: builds a random setup, then repeats a cycle of counting the items, doing one
// operation, testing every slot and counting again. Each operation leaves its expected effect in
// `changed` and `delta`, or sets consumedOnUse where the call reports no count, and the loop at
// the end compares that with the real totals.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stage& stage = TheStage();
    FuzzedDataProvider in(data, size);
    // These statics outlive a run while its inventories are destroyed at its end, so the list is
    // emptied before Build makes new ones, and the handler and level source are set anew for each
    // input.
    IC::inventories.clear();
    InventoryHandler::current = stage.handler;
    stage.handler->autoSaveOnChange = in.ConsumeBool();
    const int shownLevel = Int(in, 0, 4);
    if (in.ConsumeBool())
        HeroLevelGate::shownLevel = [shownLevel] { return shownLevel; };
    else
        HeroLevelGate::shownLevel = nullptr;

    Setup s = Build(in);
    std::vector<int> slotCounts;
    for (auto& inv : s.inventories) slotCounts.push_back(inv->SlotAmount());
    CheckSlots(s, slotCounts, -1);

    // Once the bytes run out the provider hands back the lowest value of each range, so further
    // turns would only repeat one operation; the loop stops instead. 48 bounds the time of a long
    // input.
    for (int op = 0; op < 48 && in.remaining_bytes() > 0; ++op) {
        const auto before = Totals(s);
        const int kind = Int(in, 0, 17);
        Inventory* a = PickInventory(in, s);
        // May be the same inventory as the first pick, so moves from an inventory to itself are
        // covered too.
        Inventory* b = PickInventory(in, s);
        Item* item = PickItem(in, s);
        const int slot = PickSlot(in, a);
        const int other = PickSlot(in, b);
        const int amount = PickAmount(in);
        const E e = PickEvent(in);
        const bool override = in.ConsumeBool();
        const bool ignore = in.ConsumeBool();
        // Expected change of the item count of one template; moves change nothing.
        const Item* changed = nullptr;
        long delta = 0;
        bool consumedOnUse = false;
        bool threw = false;
        try {
            switch (kind) {
                case 0: {
                    int r = IC::AddItem(a, item, amount, nullptr, e, override);
                    // The call returns what did not fit: adding 5 with 2 handed back must raise
                    // the total by 3. A count below 1 or a negative result must leave the totals
                    // alone.
                    if (amount >= 1 && r >= 0) changed = item, delta = amount - r;
                    break;
                }
                case 1: {
                    int r = IC::AddItemToNewSlot(a, item, amount, nullptr, e, override);
                    if (amount >= 1) changed = item, delta = amount - r;
                    break;
                }
                case 2: {
                    // Build gives items a durability of at most 4, so 5 is above the maximum of
                    // each of them; the resulting error is one of those accepted below.
                    const std::optional<int> durability =
                        in.ConsumeBool() ? std::optional<int>(Int(in, 0, 5)) : std::nullopt;
                    int r = IC::AddItemToSlot(a, item, amount, slot, nullptr, e, override, durability);
                    if (amount >= 1 && r >= 0) changed = item, delta = amount - r;
                    break;
                }
                case 3: {
                    // The item is read before the call, because a removal can empty the slot and
                    // the template would no longer be found there. A slot outside the list gives
                    // null.
                    const Item* held = a && slot >= 0 && slot < a->SlotAmount() ? (*a)[slot].item.Get() : nullptr;
                    if (IC::RemoveItemInSlot(a, slot, amount, ignore, nullptr, e, std::nullopt, override))
                        changed = held, delta = -amount;
                    break;
                }
                case 4: {
                    const Item* held = a && slot >= 0 && slot < a->SlotAmount() ? (*a)[slot].item.Get() : nullptr;
                    int r = IC::RemoveItem(a, slot, amount, ignore, nullptr, e, std::nullopt, override);
                    // Unlike the case above, a partial removal is possible here: asking for 5 and
                    // getting 2 back means that 3 left the slot, a delta of -3.
                    if (amount >= 1) changed = held, delta = -(amount - r);
                    break;
                }
                case 5:
                    // The result is yes or no, so a success must have taken the full amount and a
                    // refusal nothing.
                    if (IC::RemoveItem(a, item, amount, ignore, nullptr, e, std::nullopt, override))
                        changed = item, delta = -amount;
                    break;
                case 6: {
                    const Item* held = a && slot >= 0 && slot < a->SlotAmount() ? (*a)[slot].item.Get() : nullptr;
                    if (IC::DropItem(a, amount, engine::Vec3{1, 2, 0}, slot, e, override))
                        changed = held, delta = -amount;
                    break;
                }
                case 7:
                    if (IC::DropItem(a, amount, std::nullopt, item, e, override)) changed = item, delta = -amount;
                    break;
                case 8: {
                    const Item* held = a && slot >= 0 && slot < a->SlotAmount() ? (*a)[slot].item.Get() : nullptr;
                    IC::UseItemInSlot(a, slot, e, override);
                    changed = held;
                    // Using an item does not report how many it took, so no delta can be set; the
                    // comparison below allows either outcome.
                    consumedOnUse = true;
                    break;
                }
                case 9:
                    IC::UseItem(a, item, e, override);
                    changed = item;
                    consumedOnUse = true;
                    break;
                case 10:
                    IC::SwapItemsInSlots(a, slot, PickSlot(in, a), e, override);
                    break;
                case 11: {
                    const std::optional<int> count = in.ConsumeBool() ? std::optional<int>(amount) : std::nullopt;
                    const int target = PickSlot(in, a);
                    int r = IC::SwapItemsInCertainAmountInSlots(a, slot, target, count, e, override);
                    // A count below 1 is refused and handed back as it came.
                    if (r < 0 && r != count.value_or(0)) Broken("a drag reported a negative leftover", op);
                    break;
                }
                case 12:
                    IC::SwapItemsThruInventoriesInSlots(a, b, slot, other, e, override);
                    break;
                case 13: {
                    int r = IC::SwapItemThruInventoriesSlotToSlot(a, b, slot, other, amount, e, override);
                    // The result is what stayed behind, so it lies between 0 and the amount asked
                    // for. That nothing was lost or doubled on the way is left to the totals.
                    if (amount >= 1 && (r < 0 || r > amount)) Broken("a move reported more than it was given", op);
                    break;
                }
                case 14:
                    IC::SwapItemThruInventories(a, b, item, amount, in.ConsumeBool(), nullptr, override, e);
                    break;
                case 15: {
                    auto check = IC::CheckItemInInventory(a, item, amount, nullptr, kAllInventoryProtection,
                                                          kAllSlotProtection, in.ConsumeBool(), ignore);
                    // Only a positive answer is tested: finding 2 when 3 were asked for is fine as
                    // long as hasItem is false.
                    if (check && check->hasItem && check->amount < amount) Broken("a check found too few", op);
                    break;
                }
                case 16:
                    IC::GetTooltipInfoFromSlot(a, slot);
                    break;
                case 17:
                    if (a) {
                        // Wear the item in a slot down or back up (within the maximum).
                        if (slot >= 0 && slot < a->SlotAmount()) {
                            Slot s2 = (*a)[slot];
                            // When this throws, the line that writes the slot back is skipped.
                            Slot::SetDurability(s2, Int(in, -1, 5), false);
                            (*a)[slot] = s2;
                        }
                    }
                    break;
            }
        } catch (const ArgumentNullError&) {
            threw = true;
        } catch (const ArgumentOutOfRangeError&) {
            threw = true;
        } catch (const std::out_of_range&) {
            threw = true;
        } catch (const std::invalid_argument&) {
            threw = true;  // a durability above the maximum asked for by the caller
        }
        // Runs after an error as well, since a call that throws must also leave valid slots.
        CheckSlots(s, slotCounts, op);
        const auto after = Totals(s);
        for (auto& [templ, total] : after) {
            long expected = before.at(templ);
            // After an error the expected change is dropped and even the chosen template must keep
            // its total.
            if (!threw && templ == changed) {
                if (consumedOnUse) {
                    const long used = before.at(templ) - total;
                    // A use takes either nothing or exactly the template's count: with
                    // useHowManyWhenUsed 2, a drop from 5 to 3 or no change passes, 5 to 4 does
                    // not. The other templates still go through the strict test below.
                    if (used != 0 && used != templ->useHowManyWhenUsed)
                        Broken("a use consumed an unexpected count", op);
                    continue;
                }
                expected += delta;
            }
            // Totals are summed over all inventories, so a move from one to another cancels out,
            // and an item lost or doubled on the way shows up here.
            if (total != expected) Broken("the item count changed by more than reported", op);
        }
    }
    return 0;
}
