// Removing, dropping, using, rearranging inside one inventory and moving between two.
#include <gtest/gtest.h>

#include <functional>

#include "InventoryFixture.h"

namespace inventory_test {
namespace {

using Kervan::ArgumentNullError;
using Kervan::ArgumentOutOfRangeError;
using Kervan::HeroLevelGate;
using IC = Kervan::InventoryController;
using E = Kervan::BroadcastEventType;

// Runs the inventory controller's removing, dropping, using and moving operations against small
// inventories and compares slots, events and log lines with hand-worked results. The fixture
// supplies three item templates, two that stack to five and one that does not stack, and Potions
// turns signed numbers into slots. Most tests walk a table: build an inventory, run one operation,
// then check the amounts left, the return value and what the spy heard. The spy and the log are
// shared by the cases of a test, so a table loop that does not clear the spy depends on
// MakeInventory leaving it empty.
class InventoryControllerMoveTest : public InventoryTest {
   protected:
    // MakeItem comes from the base class, which is fully constructed before these initializers
    // run, so calling it here is valid. The members are references, so the items have to outlive
    // the fixture's use of them.
    InventoryControllerMoveTest()
        : potion(MakeItem("Potion", true, 5)), herb(MakeItem("Herb", true, 5)), sword(MakeItem("Sword", false)) {}

    // Slots holding potions; -1 holds a herb.
    std::vector<Slot> Potions(std::vector<int> amounts) {
        std::vector<Slot> out;
        // The sign picks the template and the magnitude the amount: {2, -3, 0} gives two potions,
        // three herbs and an empty slot.
        for (int a : amounts) out.push_back(a > 0 ? Slot(&potion, a) : a < 0 ? Slot(&herb, -a) : Slot());
        return out;
    }
    // Sums by template pointer and ignores slot instances, so a stack with its own durability or
    // flags still counts. The move tests take this total before and after an operation to prove
    // that no item was created or lost.
    int Total(const Inventory& inv, const Item& item) const {
        int sum = 0;
        for (auto& s : inv.slots)
            if (s.item.Get() == &item) sum += s.amount;
        return sum;
    }

    Item& potion;
    Item& herb;
    Item& sword;
};

TEST_F(InventoryControllerMoveTest, RemovingExamples) {
    struct Case {
        const char* name;
        std::vector<int> start;
        // The operations have different return types, so the lambdas bring them to int. The bool
        // overloads become 1 or 0, while RemoveItem by slot number already returns the count it
        // could not take, where 0 means full success.
        std::function<int(Inventory&)> op;
        int result;
        std::vector<int> after;
        bool notEnoughLine;
        bool event;
        // What the event reports depends on the call. By template it is the part taken from the
        // last, partly used stack: 3 out of {2, 2} empties the first stack and reports 1, and 2
        // out of {2, 2} reports 0. By slot it is the number asked for, so asking 5 of a stack of 2
        // reports 5 while the return value carries the shortfall of 3.
        int eventAmount;
        // Empty for removal by template, which may touch several slots and so names none.
        std::optional<int> eventSlot;
    };
    Item& p = potion;
    const Case cases[] = {
        {"by template: too many",
         {2, 1},
         [&](Inventory& inv) { return IC::RemoveItem(&inv, &p, 4, false, nullptr, E::RemoveItem) ? 1 : 0; },
         0,
         {2, 1},
         true,
         false,
         0,
         std::nullopt},
        {"by template: over two stacks",
         {2, 2},
         [&](Inventory& inv) { return IC::RemoveItem(&inv, &p, 3, false, nullptr, E::RemoveItem) ? 1 : 0; },
         1,
         {0, 1},
         false,
         true,
         1,
         std::nullopt},
        {"by template: a whole stack",
         {2, 2},
         [&](Inventory& inv) { return IC::RemoveItem(&inv, &p, 2, false, nullptr, E::RemoveItem) ? 1 : 0; },
         1,
         {0, 2},
         false,
         true,
         0,
         std::nullopt},
        {"by template: none to take",
         {2, 2},
         [&](Inventory& inv) { return IC::RemoveItem(&inv, &p, 0, false, nullptr, E::RemoveItem) ? 1 : 0; },
         0,
         {2, 2},
         false,
         false,
         0,
         std::nullopt},
        {"in slot: more than the stack",
         {2},
         [](Inventory& inv) { return IC::RemoveItemInSlot(&inv, 0, 3, false, nullptr, E::RemoveItem) ? 1 : 0; },
         0,
         {2},
         true,
         false,
         0,
         std::nullopt},
        {"in slot: the whole stack, own instance",
         {2},
         [](Inventory& inv) { return IC::RemoveItemInSlot(&inv, 0, 2, false, nullptr, E::RemoveItem) ? 1 : 0; },
         1,
         {0},
         false,
         true,
         2,
         0},
        {"in slot: part of the stack",
         {0, 3},
         [](Inventory& inv) { return IC::RemoveItemInSlot(&inv, 1, 1, false, nullptr, E::RemoveItem) ? 1 : 0; },
         1,
         {0, 2},
         false,
         true,
         1,
         1},
        {"in slot: an empty slot",
         {0},
         [](Inventory& inv) { return IC::RemoveItemInSlot(&inv, 0, 1, true, nullptr, E::RemoveItem) ? 1 : 0; },
         0,
         {0},
         false,
         false,
         0,
         std::nullopt},
        {"in slot: a negative count",
         {2},
         [](Inventory& inv) { return IC::RemoveItemInSlot(&inv, 0, -2, true, nullptr, E::RemoveItem) ? 1 : 0; },
         0,
         {2},
         false,
         false,
         0,
         std::nullopt},
        {"by slot: shortfall comes back",
         {2},
         [](Inventory& inv) { return IC::RemoveItem(&inv, 0, 5, false, nullptr, E::RemoveItem); },
         3,
         {0},
         false,
         true,
         5,
         0},
        {"by slot: part of the stack",
         {4},
         [](Inventory& inv) { return IC::RemoveItem(&inv, 0, 1, false, nullptr, E::RemoveItem); },
         0,
         {3},
         false,
         true,
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory& inv = MakeInventory(c.name, Potions(c.start));
        // Cleared after the inventory is built, so that neither setup nor an earlier case can
        // leave behind the line that Contains looks for below.
        log.Clear();
        EXPECT_EQ(c.op(inv), c.result);
        EXPECT_EQ(Amounts(inv), c.after);
        // A slot that reaches zero must also let go of its item. Amount 0 with an item still set
        // would make an empty slot look occupied to code that tests the item.
        for (auto& s : inv.slots)
            if (s.amount == 0) {
                EXPECT_FALSE(s.item);
            }
        // The text is matched letter for letter, so this literal and the controller's message have
        // to change together.
        EXPECT_EQ(log.Contains("There arent enought items to take out!"), c.notEnoughLine);
        // A refused removal has to be silent. There is no record to inspect then, so the case ends
        // here.
        if (!c.event) {
            EXPECT_TRUE(spy.heard.empty());
            continue;
        }
        EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnRemoveItem", "OnChange"}));
        // A fatal assertion, because the following lines dereference the record. On failure it
        // leaves the whole test, not just this case.
        ASSERT_TRUE(spy.remove);
        EXPECT_EQ(spy.remove->inv.Get(), &inv);
        EXPECT_FALSE(spy.remove->removedByUI);
        EXPECT_EQ(spy.remove->amount, c.eventAmount);
        EXPECT_EQ(spy.remove->item.Get(), &potion);
        EXPECT_EQ(spy.remove->slot, c.eventSlot);
    }
}

TEST_F(InventoryControllerMoveTest, RemovingHonoursInstancesAndSlotPermissions) {
    std::vector<Slot> slots = Potions({2, 2, 2});
    // With Add alone the slot accepts items but refuses to give them up.
    slots[0].interative = SlotProtection::Add;
    Inventory& inv = MakeInventory("Bag", slots);
    Slot odd = inv[1];
    odd.ItemInstance()->showAmount = true;  // no longer the same value as the template
    inv[1] = odd;

    // Only slot 2 counts: slot 0 refuses removal, slot 1 holds another instance.
    EXPECT_FALSE(IC::RemoveItem(&inv, &potion, 3, false, nullptr, E::RemoveItem));
    // Slot 2 alone qualifies and holds exactly 2, which is why asking for 3 failed above without
    // touching it and asking for 2 empties it.
    EXPECT_TRUE(IC::RemoveItem(&inv, &potion, 2, false, nullptr, E::RemoveItem));
    EXPECT_EQ(Amounts(inv), (std::vector<int>{2, 2, 0})) << "the other instance's stack stays";
    // The two true arguments together admit other instances and override slot permissions, so the
    // search starts at slot 0 again: it gives 2 and slot 1 gives the remaining 1, turning {2, 2,
    // 0} into {0, 1, 0}.
    EXPECT_TRUE(IC::RemoveItem(&inv, &potion, 3, true, nullptr, E::RemoveItem, std::nullopt, true));
    EXPECT_EQ(Amounts(inv), (std::vector<int>{0, 1, 0}));

    // Slot 1 still has one potion, but its instance was changed above. Passing the plain template
    // as the wanted instance with false therefore refuses it, and the same call with true takes
    // it.
    EXPECT_FALSE(IC::RemoveItemInSlot(&inv, 1, 1, false, &potion, E::RemoveItem)) << "instance differs";
    EXPECT_TRUE(IC::RemoveItemInSlot(&inv, 1, 1, true, &potion, E::RemoveItem));

    // 63 has all six permission bits set, and clearing the bit worth 8 leaves 55, an inventory
    // that forbids removal as a whole. The override argument used below lifts slot permissions but
    // not this one.
    Inventory& noRemove = MakeInventory("NoRemove", Potions({2}), static_cast<InventoryProtection>(63 & ~8));
    EXPECT_FALSE(IC::RemoveItemInSlot(&noRemove, 0, 1, true, nullptr, E::RemoveItem, std::nullopt, true));
    // The overload by slot number returns what was not removed, so 1 here means that nothing was
    // taken.
    EXPECT_EQ(IC::RemoveItem(&noRemove, 0, 1, true, nullptr, E::RemoveItem, std::nullopt, true), 1);
    EXPECT_FALSE(IC::RemoveItem(&noRemove, &potion, 1, true, nullptr, E::RemoveItem, std::nullopt, true));
    EXPECT_EQ(Amounts(noRemove), (std::vector<int>{2}));
}

// The durability belongs to the stack in the slot, so taking part of the stack must leave it
// alone. Both ways of removing from a slot are tried, because each has to write the remainder back
// without resetting it.
TEST_F(InventoryControllerMoveTest, PartialRemovalKeepsTheRemainingItemsDurability) {
    Item& torch = MakeItem("Torch", true, 5, 10, true);
    Inventory& inv = MakeInventory("Bag", Stacks(torch, {4, 0}));
    Slot worn = inv[0];
    // 6 differs from the 10 the torch was made with, so a remainder rebuilt from the template
    // would show up in the checks below.
    Slot::SetDurability(worn, 6, false);
    inv[0] = worn;
    EXPECT_TRUE(IC::RemoveItemInSlot(&inv, 0, 1, false, nullptr, E::RemoveItem));
    EXPECT_EQ(inv[0].amount, 3);
    EXPECT_EQ(inv[0].durability(), 6);
    // Second removal from the same slot, 3 down to 2; the result 0 says there was no shortfall.
    EXPECT_EQ(IC::RemoveItem(&inv, 0, 1, false, nullptr, E::RemoveItem), 0);
    EXPECT_EQ(inv[0].durability(), 6);
}

TEST_F(InventoryControllerMoveTest, DroppingNeedsDropAndRemove) {
    struct Case {
        const char* name;
        // Dropping needs both the bit worth 8 (remove) and the one worth 32 (drop). 28 is 4 + 8 +
        // 16 and lacks drop, 32 lacks remove, while 40 is 8 + 32 and is just enough.
        std::uint32_t protection;
        bool bySlot;
        bool accepted;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"28 by slot", 28, true, false, {2, 2}},  {"40 by slot", 40, true, true, {0, 2}},
        {"28 by item", 28, false, false, {2, 2}}, {"40 by item", 40, false, true, {0, 1}},
        {"63 by slot", 63, true, true, {0, 2}},   {"32 by item", 32, false, false, {2, 2}},
    };
    const engine::Vec3 where{3, 4, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory& inv = MakeInventory(c.name, Potions({2, 2}), static_cast<InventoryProtection>(c.protection));
        // The fourth argument selects the overload. The literal 0 goes to the one taking a slot
        // number, since an exact int match beats converting it to a null item, and &potion goes to
        // the one taking an item.
        bool result = c.bySlot ? IC::DropItem(&inv, 2, where, 0, E::DropItem)
                               : IC::DropItem(&inv, 3, where, &potion, E::DropItem);
        EXPECT_EQ(result, c.accepted);
        EXPECT_EQ(Amounts(inv), c.after);
        if (!c.accepted) {
            EXPECT_TRUE(spy.heard.empty());
            continue;
        }
        // The drop event replaces the removal event.
        EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnDropItem", "OnChange"}));
        ASSERT_TRUE(spy.drop);
        EXPECT_EQ(spy.drop->inv.Get(), &inv);
        EXPECT_EQ(spy.drop->takenFromSpecificSlot, c.bySlot);
        // A drop by item also reports slot 0 here, so listeners have to read takenFromSpecificSlot
        // to know whether the caller chose the slot.
        EXPECT_EQ(spy.drop->slot, 0);
        // By slot this is the amount dropped. By item it is what came from the last stack: 3
        // potions out of {2, 2} take the first stack whole and 1 from the second.
        EXPECT_EQ(spy.drop->amount, c.bySlot ? 2 : 1);
        EXPECT_FALSE(spy.drop->droppedByUI);
        EXPECT_EQ(spy.drop->positionDropped, where);
        EXPECT_TRUE(spy.drop->useGeralDropBehaviour);
        EXPECT_EQ(spy.dropItemNames, (std::vector<std::string>{"Potion"}));
        // By slot the slot's own instance drops, by item the template.
        EXPECT_EQ(spy.drop->item.Get() == &potion, !c.bySlot);
    }
}

TEST_F(InventoryControllerMoveTest, RemovingAsADropWithoutDropPermissionIsReportedAsARemoval) {
    // Nothing may be dropped from this inventory, so no drop event comes; the items still
    // went, and listeners hear that.
    struct Case {
        const char* name;
        // Reduces the three removal calls to success or failure. The overload by slot number
        // succeeds when its shortfall is 0, hence the comparison in its lambda.
        std::function<bool(Inventory&)> remove;
        std::vector<int> after;
        int amount;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {"RemoveItemInSlot",
         [](Inventory& inv) { return IC::RemoveItemInSlot(&inv, 0, 2, false, nullptr, E::DropItem); },
         {0, 2},
         2,
         0},
        {"RemoveItem by slot",
         [](Inventory& inv) { return IC::RemoveItem(&inv, 0, 1, false, nullptr, E::DropItem) == 0; },
         {1, 2},
         1,
         0},
        {"RemoveItem by item",
         [this](Inventory& inv) { return IC::RemoveItem(&inv, &potion, 3, false, nullptr, E::DropItem); },
         {0, 1},
         1,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Remove is the one permission granted. The removal itself is therefore allowed, while the
        // DropItem type passed by the callers cannot be honoured.
        Inventory& inv = MakeInventory(c.name, Potions({2, 2}), InventoryProtection::Remove);
        EXPECT_TRUE(c.remove(inv));
        EXPECT_EQ(Amounts(inv), c.after);
        EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnRemoveItem", "OnChange"}));
        ASSERT_TRUE(spy.remove);
        EXPECT_EQ(spy.remove->inv.Get(), &inv);
        EXPECT_EQ(spy.remove->item.Get(), &potion);
        // The same amounts as for an ordinary removal: by template, 3 out of {2, 2} reports the 1
        // taken from the second stack and no slot.
        EXPECT_EQ(spy.remove->amount, c.amount);
        EXPECT_EQ(spy.remove->slot, c.slot);
    }
}

TEST_F(InventoryControllerMoveTest, DroppingOutsideTheSlotsOrWithoutItem) {
    Inventory& inv = MakeInventory("Bag", Potions({2, 2}));
    // The nearest invalid numbers on either side of the valid slots 0 and 1.
    for (int slot : {-1, 2}) {
        log.Clear();
        // Caught by hand instead of with EXPECT_THROW, because the parameter name and the message
        // are checked too. ADD_FAILURE covers the path on which nothing is thrown.
        try {
            IC::DropItem(&inv, 1, std::nullopt, slot, E::DropItem);
            ADD_FAILURE() << "no error for slot " << slot;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName, "slot");
            EXPECT_STREQ(e.what(), "The slot number provided was out of the inventory slots bounds");
        }
        // The log line has to be written before the throw, since the exception ends the call.
        EXPECT_TRUE(log.Contains("Invalid slot number provided for DropItem; slot number: " + std::to_string(slot)));
    }
    // A null item is handled more mildly than a bad slot number: DropItem logs an error and
    // returns false without throwing. RemoveItem differs, as the next test expects an error for a
    // null item there.
    EXPECT_FALSE(IC::DropItem(&inv, 1, std::nullopt, nullptr, E::DropItem));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null item provided for DropItem"));
    EXPECT_EQ(Amounts(inv), (std::vector<int>{2, 2}));
}

// Each row gives the expected log line, the parameter named in the error, its message and the
// call. Several methods report under the name of another: RemoveItem by slot logs as
// RemoveItemInSlot, UseItem as UseItemInSlot, and SwapItemsThruInventoriesInSlots as
// SwapItemsInSlots. Renaming a method or changing how one forwards to another can therefore break
// rows that seem unrelated.
TEST_F(InventoryControllerMoveTest, MissingInventoriesAndItemsAreProgrammingErrors) {
    Inventory& inv = MakeInventory("Bag", Potions({2, 0}));
    const MissingArgumentCase cases[] = {
        {"Null inventory provided for RemoveItemInSlot", "inv", "Null inventory provided",
         [] { IC::RemoveItemInSlot(nullptr, 0, 1, false, nullptr, E::RemoveItem); }},
        {"Null inventory provided for RemoveItemInSlot", "inv", "Null inventory provided",
         [] { IC::RemoveItem(nullptr, 0, 1, false, nullptr, E::RemoveItem); }},
        {"Null inventory provided for RemoveItem", "inv", "Null inventory provided",
         [&] { IC::RemoveItem(nullptr, &potion, 1, false, nullptr, E::RemoveItem); }},
        {"Null item provided for RemoveItem", "item", "Null item provided",
         [&] { IC::RemoveItem(&inv, engine::Ref<Item>(), 1, false, nullptr, E::RemoveItem); }},
        {"Null inventory provided for DropItem", "inv", "Null inventory provided",
         [] { IC::DropItem(nullptr, 1, std::nullopt, 0, E::DropItem); }},
        {"Null inventory provided for DropItem", "inv", "Null inventory provided",
         [&] { IC::DropItem(nullptr, 1, std::nullopt, &potion, E::DropItem); }},
        {"Null inventory provided for UseItemInSlot", "inv", "Null inventory provided",
         [] { IC::UseItemInSlot(nullptr, 0, E::UseItem); }},
        {"Null inventory provided for UseItemInSlot", "inv", "Null inventory provided",
         [&] { IC::UseItem(nullptr, &potion, E::UseItem); }},
        {"Null inventory provided for SwapItemsInSlots", "inv", "Null inventory provided",
         [] { IC::SwapItemsInSlots(nullptr, 0, 1, E::SwapItem); }},
        {"Null inventory provided for SwapItemsInCertainAmountInSlots", "inv", "Null inventory provided",
         [] { IC::SwapItemsInCertainAmountInSlots(nullptr, 0, 1, 1, E::SwapItem); }},
        {"Null inventory provided for SwapItemsInSlots", "nativeInv", "Null inventory provided",
         [&] { IC::SwapItemsThruInventoriesInSlots(nullptr, &inv, 0, 1, E::SwapTrhuInventory); }},
        {"Null inventory provided for SwapItemsInSlots", "targetInv", "Null inventory provided",
         [&] { IC::SwapItemsThruInventoriesInSlots(&inv, nullptr, 0, 1, E::SwapTrhuInventory); }},
        {"Null native inventory provided for SwapItemThruInventoriesSlotToSlot", "nativeInv", "Null inventory provided",
         [&] { IC::SwapItemThruInventoriesSlotToSlot(nullptr, &inv, 0, 1, 1, E::SwapTrhuInventory); }},
        {"Null target inventory provided for SwapItemThruInventoriesSlotToSlot", "targetInv", "Null inventory provided",
         [&] { IC::SwapItemThruInventoriesSlotToSlot(&inv, nullptr, 0, 1, 1, E::SwapTrhuInventory); }},
    };
    ExpectMissingArgumentErrors(cases);
    // The valid inventory is the partner in several of the calls above, so this shows that the
    // argument checks come before any change to it.
    EXPECT_EQ(Amounts(inv), (std::vector<int>{2, 0}));
    EXPECT_TRUE(spy.heard.empty());

    // Slot numbers outside the list are range errors.
    EXPECT_THROW(IC::RemoveItemInSlot(&inv, 2, 1, false, nullptr, E::RemoveItem), std::out_of_range);
    EXPECT_THROW(IC::UseItemInSlot(&inv, -1, E::UseItem), std::out_of_range);
    EXPECT_THROW(IC::SwapItemsInSlots(&inv, 0, 5, E::SwapItem), std::out_of_range);
    // Passing the same inventory on both sides keeps the null checks out of the way, so the error
    // can come from nothing but the native slot -1.
    EXPECT_THROW(IC::SwapItemThruInventoriesSlotToSlot(&inv, &inv, -1, 1, 1, E::SwapTrhuInventory), std::out_of_range);
}

// Two item flags decide what a use costs. With durability, a use lowers it by 1, and at 0 the item
// is refused without any event. With destroyOnUse, a use consumes items, but if the item also has
// durability this waits until the last point is spent. With neither flag, the use is announced and
// nothing changes.
TEST_F(InventoryControllerMoveTest, UsingEachKindOfItem) {
    struct Case {
        const char* name;
        bool destroyOnUse, hasDurability;
        int amount, durability;
        // A stack of 2 with durability 2 goes to 2 and 1. The same stack with durability 1 spends
        // its last point, loses one item and is left with 1 at durability 0.
        int amountAfter, durabilityAfter;
        std::vector<std::string> heard;  // with the caller's type None
    };
    const Case cases[] = {
        {"worn and consumed: wears", true, true, 2, 2, 2, 1, {"OnUseItem", "OnChange"}},
        {"worn and consumed: the last use consumes one",
         true,
         true,
         2,
         1,
         1,
         0,
         {"OnRemoveItem", "OnChange", "OnUseItem", "OnChange"}},
        {"worn and consumed: worn out", true, true, 2, 0, 2, 0, {}},
        {"consumed", true, false, 2, 0, 1, 0, {"OnRemoveItem", "OnChange", "OnUseItem", "OnChange"}},
        {"consumed: the last one", true, false, 1, 0, 0, 0, {"OnRemoveItem", "OnChange", "OnUseItem", "OnChange"}},
        {"worn", false, true, 1, 3, 1, 2, {"OnUseItem", "OnChange"}},
        {"worn out", false, true, 1, 0, 1, 0, {}},
        {"neither", false, false, 3, 0, 3, 0, {"OnUseItem", "OnChange"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Item& item = MakeItem(std::string("Item ") + c.name, true, 5, 3, c.hasDurability);
        item.destroyOnUse = c.destroyOnUse;
        item.useHowManyWhenUsed = 1;
        // The third argument marks a product slot and is false here; the fourth is the starting
        // durability.
        Inventory& inv = MakeInventory(c.name, {Slot(&item, c.amount, false, c.durability)});
        // A use announces itself whatever type the caller passes. None therefore shows that
        // announcement alone, without the second one the caller could ask for.
        IC::UseItemInSlot(&inv, 0, E::None);
        EXPECT_EQ(inv[0].amount, c.amountAfter);
        // An emptied slot has to read durability 0, whatever the item had before.
        EXPECT_EQ(inv[0].durability(), c.amountAfter > 0 ? c.durabilityAfter : 0);
        EXPECT_EQ(spy.Names(), c.heard);
        // A refused use leaves no record to look at.
        if (!c.heard.empty()) {
            ASSERT_TRUE(spy.use);
            EXPECT_EQ(spy.use->inv.Get(), &inv);
            // Holds even when the last item was consumed and the slot is empty by now, so the
            // record must not be filled from the slot after the removal.
            EXPECT_EQ(spy.use->item.Get(), &item);
            EXPECT_EQ(spy.use->slot, 0);
        }
    }
}

// With useHowManyWhenUsed at 0 there is nothing to remove, and asking to remove 0 counts as a
// failure in the removal tests. The use must still go through: it is announced, durability still
// falls from 1 to 0, and no removal is reported.
TEST_F(InventoryControllerMoveTest, AConsumableThatUsesNoneIsUsedWithNothingRemoved) {
    struct Case {
        const char* name;
        bool hasDurability;
        int durability, durabilityAfter;
    };
    const Case cases[] = {
        {"consumed", false, 0, 0},
        {"worn and consumed: the last use", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Item& item = MakeItem(std::string("Item ") + c.name, true, 5, 3, c.hasDurability);
        item.destroyOnUse = true;
        item.useHowManyWhenUsed = 0;
        Inventory& inv = MakeInventory(c.name, {Slot(&item, 2, false, c.durability)});
        IC::UseItemInSlot(&inv, 0, E::None);
        EXPECT_EQ(inv[0].amount, 2);
        EXPECT_EQ(inv[0].durability(), c.durabilityAfter);
        EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnUseItem", "OnChange"})) << "used; no removal to report";
    }
}

TEST_F(InventoryControllerMoveTest, UsingReportsTwiceWhenTheCallerAlsoAsksForUseItem) {
    Inventory& inv = MakeInventory("Bag", Potions({0, 1}));
    // The use announces itself once, and the type given by the caller adds a second broadcast of
    // the same kind. Callers that want a single event pass None.
    IC::UseItemInSlot(&inv, 1, E::UseItem);
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnUseItem", "OnChange", "OnUseItem", "OnChange"}));

    // The same inventory is used again without a new MakeInventory, so the spy has to be emptied
    // by hand. The potion is still there, because the first use reported no removal.
    spy.Clear();
    IC::UseItem(&inv, &potion, E::None);
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnUseItem", "OnChange"}));
    ASSERT_TRUE(spy.use);
    EXPECT_EQ(spy.use->slot, 1) << "the first slot holding the template";
}

TEST_F(InventoryControllerMoveTest, UsingIsRefusedWithoutPermissionOrItem) {
    std::vector<Slot> slots = Potions({1, 0, 1});
    // Slot 0 may be filled and emptied but not used. Slot 1 is empty and slot 2 has no
    // restriction, so UseItem has something to find after skipping slot 0.
    slots[0].interative = SlotProtection::Add | SlotProtection::Remove;
    Inventory& inv = MakeInventory("Bag", slots);
    Inventory& noUse = MakeInventory("NoUse", Potions({1}), static_cast<InventoryProtection>(63 & ~16));

    IC::UseItemInSlot(&inv, 0, E::UseItem);
    IC::UseItemInSlot(&inv, 1, E::UseItem);
    // The override does not help here: the inventory itself lacks the use bit (63 without 16 is
    // 47), and that test stays in force.
    IC::UseItemInSlot(&noUse, 0, E::UseItem, true);
    EXPECT_TRUE(spy.heard.empty());

    IC::UseItemInSlot(&inv, 0, E::None, true);
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnUseItem", "OnChange"})) << "the override skips the slot test";

    spy.Clear();
    // The search by template must go on past a matching slot that refuses use, instead of stopping
    // at the first potion it meets.
    IC::UseItem(&inv, &potion, E::None);
    ASSERT_TRUE(spy.use);
    EXPECT_EQ(spy.use->slot, 2) << "slot 0 refuses use";
    spy.Clear();
    // Looking for an item the inventory does not hold is neither an error nor an event, even with
    // UseItem as the type.
    IC::UseItem(&inv, &herb, E::UseItem);
    EXPECT_TRUE(spy.heard.empty());
}

// A swap exchanges what the slots hold, while properties of the slot itself, such as the
// whitelist, stay where they are. The steps build on each other: {potion 2, herb 3, empty} becomes
// {herb 3, potion 2, empty}, then the potions move on to the restricted slot.
TEST_F(InventoryControllerMoveTest, SwappingInsideOneInventoryExchangesItemHalves) {
    ItemGroup& potionsOnly = MakeGroup("Potions", {&potion});
    std::vector<Slot> slots = Potions({2, -3, 0});
    slots[0].whitelist = nullptr;
    slots[2].whitelist = &potionsOnly;
    Inventory& inv = MakeInventory("Bag", slots);

    IC::SwapItemsInSlots(&inv, 0, 1, E::SwapItem);
    EXPECT_EQ(Names(inv), (std::vector<std::string>{"Herb", "Potion", "-"}));
    EXPECT_EQ(Amounts(inv), (std::vector<int>{3, 2, 0}));
    ASSERT_TRUE(spy.swap);
    EXPECT_EQ(spy.swap->inv.Get(), &inv);
    EXPECT_EQ(spy.swap->nativeSlot, 0);
    EXPECT_EQ(spy.swap->targetSlot, 1);
    EXPECT_EQ(spy.swap->nativeItem.Get(), &potion) << "the item now in the target slot";
    EXPECT_EQ(spy.swap->targetItem.Get(), &herb) << "the item the target held before";
    // A swap of whole slots carries no amount, which tells it apart from a move by count.
    EXPECT_FALSE(spy.swap->amount);

    // The whitelist stays with its slot and keeps the herb out.
    spy.Clear();
    IC::SwapItemsInSlots(&inv, 0, 2, E::SwapItem);
    EXPECT_EQ(Names(inv), (std::vector<std::string>{"Herb", "Potion", "-"}));
    EXPECT_TRUE(spy.heard.empty());
    // The restricted slot refused the herb just before and takes the potions now, so it was the
    // whitelist that refused and not the slot being empty.
    IC::SwapItemsInSlots(&inv, 1, 2, E::SwapItem);
    EXPECT_EQ(Names(inv), (std::vector<std::string>{"Herb", "-", "Potion"}));
    EXPECT_EQ(inv[2].whitelist.Get(), &potionsOnly);
    EXPECT_FALSE(inv[1].whitelist);

    // An empty native slot has nothing to swap.
    spy.Clear();
    log.Clear();
    // Direction matters: slot 0 holds the herb and slot 1 is empty, yet swapping from 1 to 0 does
    // not pull the herb over. It is logged and ignored, without an exception.
    IC::SwapItemsInSlots(&inv, 1, 0, E::SwapItem);
    EXPECT_TRUE(log.Contains("Null item provided for SwapItemsInCertainAmountInSlots"));
    EXPECT_TRUE(spy.heard.empty());
}

TEST_F(InventoryControllerMoveTest, SwappingInsideOneInventoryNeedsPermission) {
    std::vector<Slot> slots = Potions({2, -3});
    // Being allowed to add and to remove does not imply being allowed to swap. One slot of the
    // pair without that permission is enough to refuse.
    slots[1].interative = SlotProtection::Add | SlotProtection::Remove;
    Inventory& inv = MakeInventory("Bag", slots);
    // 63 without the bit worth 2 is 61, an inventory that forbids swaps within itself.
    Inventory& noLocal = MakeInventory("NoLocal", Potions({2, -3}), static_cast<InventoryProtection>(63 & ~2));

    IC::SwapItemsInSlots(&inv, 0, 1, E::SwapItem);
    // Even with the override this stays refused, whereas the same override succeeds further down
    // on the inventory whose slot was the obstacle.
    IC::SwapItemsInSlots(&noLocal, 0, 1, E::SwapItem, true);
    EXPECT_EQ(Names(inv), (std::vector<std::string>{"Potion", "Herb"}));
    EXPECT_EQ(Names(noLocal), (std::vector<std::string>{"Potion", "Herb"}));
    EXPECT_TRUE(spy.heard.empty());

    IC::SwapItemsInSlots(&inv, 0, 1, E::SwapItem, true);
    EXPECT_EQ(Names(inv), (std::vector<std::string>{"Herb", "Potion"}));
}

// A product slot gives items out but takes none in, and overriding permissions does not change
// that. The moves that return a count must return the full number asked for, meaning that nothing
// moved.
TEST_F(InventoryControllerMoveTest, AProductSlotIsNeverTheTargetOfAMove) {
    struct Case {
        const char* name;
        std::function<void(Inventory& a, Inventory& b, bool override)> move;
    };
    const Case cases[] = {
        {"swap in slots", [](Inventory& a, Inventory&, bool o) { IC::SwapItemsInSlots(&a, 0, 1, E::SwapItem, o); }},
        {"swap a count",
         [](Inventory& a, Inventory&, bool o) {
             EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(&a, 0, 1, 1, E::SwapItem, o), 1);
         }},
        {"swap the whole stack",
         [](Inventory& a, Inventory&, bool o) {
             // No amount means the whole stack, so the refused count is the 2 potions in slot 0.
             EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(&a, 0, 1, std::nullopt, E::SwapItem, o), 2);
         }},
        {"between inventories",
         [](Inventory& a, Inventory& b, bool o) {
             IC::SwapItemsThruInventoriesInSlots(&a, &b, 0, 1, E::SwapTrhuInventory, o);
         }},
        {"a count between inventories",
         [](Inventory& a, Inventory& b, bool o) {
             EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(&a, &b, 0, 1, 1, E::SwapTrhuInventory, o), 1);
         }},
        {"a template between inventories",
         [this](Inventory& a, Inventory& b, bool o) {
             EXPECT_FALSE(IC::SwapItemThruInventories(&a, &b, &potion, 1, false, nullptr, o, E::SwapTrhuInventory));
         }},
    };
    for (const auto& c : cases) {
        for (bool override : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (override ? " with override" : ""));
            std::vector<Slot> slots = Potions({2, 0});
            // Slot 1 is empty and would take the potions if it were not a product slot, so the
            // flag is the sole reason for the refusal.
            slots[1].isProductSlot = true;
            Inventory& a = MakeInventory("A", slots);
            // Both slots of the second inventory are product slots, because the move by template
            // picks its own target and must find none.
            Inventory& b = MakeInventory("B", {Slot(nullptr, 0, true), Slot(nullptr, 0, true)});
            c.move(a, b, override);
            EXPECT_EQ(Amounts(a), (std::vector<int>{2, 0}));
            EXPECT_EQ(Amounts(b), (std::vector<int>{0, 0}));
            EXPECT_TRUE(spy.heard.empty());
        }
    }
}

// Swapping with an occupied slot would put that slot's item into the product slot, which takes
// nothing in. Moving to an empty slot brings nothing back and is allowed.
TEST_F(InventoryControllerMoveTest, AProductSlotHandsItsItemsOnlyToAnEmptySlot) {
    std::vector<Slot> slots = Potions({2, -1, 0});
    slots[0].isProductSlot = true;
    Inventory& inv = MakeInventory("Craft", slots);
    IC::SwapItemsInSlots(&inv, 0, 1, E::SwapItem);
    EXPECT_EQ(Names(inv), (std::vector<std::string>{"Potion", "Herb", "-"}));
    EXPECT_TRUE(spy.heard.empty());
    IC::SwapItemsInSlots(&inv, 0, 2, E::SwapItem);
    EXPECT_EQ(Names(inv), (std::vector<std::string>{"-", "Herb", "Potion"}));
    // The flag belongs to the slot and does not travel with the potions, so slot 0 can still take
    // nothing in and slot 2 stays ordinary.
    EXPECT_TRUE(inv[0].isProductSlot);
    EXPECT_FALSE(inv[2].isProductSlot);
}

TEST_F(InventoryControllerMoveTest, DraggingPartOfAStack) {
    struct Case {
        const char* name;
        std::vector<int> start;  // -n: n herbs
        int native, target;
        // Without a value the whole stack is meant; 0 is a real request that moves nothing.
        std::optional<int> amount;
        // The count that did not move. Dragging 3 from {4, 3} onto a stack limit of 5 finds room
        // for 2, so 1 is returned and {2, 5} is left.
        int result;
        std::vector<int> after;
        // A merge that fits completely also announces an addition before the swap. One that fills
        // the target announces just the swap, and does so even when the target was already full
        // and nothing moved.
        std::vector<std::string> heard;
        // The number really moved, so 0 for a full target. It is empty when different items trade
        // places, because whole slots are exchanged then and the requested count is not used.
        std::optional<int> moved;  // in the swap event
    };
    const Case cases[] = {
        {"two into an empty slot", {5, 0}, 0, 1, 2, 0, {3, 2}, {"OnSwapItem", "OnChange"}, 2},
        {"the whole stack into an empty slot", {5, 0}, 0, 1, std::nullopt, 0, {0, 5}, {"OnSwapItem", "OnChange"}, 5},
        {"onto a stack with room", {2, 1}, 0, 1, 2, 0, {0, 3}, {"OnAddItem", "OnChange", "OnSwapItem", "OnChange"}, 2},
        {"onto a stack that fills", {4, 3}, 0, 1, 3, 1, {2, 5}, {"OnSwapItem", "OnChange"}, 2},
        {"onto a full stack", {4, 5}, 0, 1, 2, 2, {4, 5}, {"OnSwapItem", "OnChange"}, 0},
        {"onto another item: whole slots exchange",
         {2, -3},
         0,
         1,
         1,
         0,
         {-3, 2},
         {"OnSwapItem", "OnChange"},
         std::nullopt},
        {"nothing to move", {5, 0}, 0, 1, 0, 0, {5, 0}, {}, std::nullopt},
        {"more than the stack", {2, 0}, 0, 1, 3, 3, {2, 0}, {}, std::nullopt},
        {"onto itself", {4, 0}, 0, 0, 2, 2, {4, 0}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory& inv = MakeInventory(c.name, Potions(c.start));
        const int potions = Total(inv, potion), herbs = Total(inv, herb);
        EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(&inv, c.native, c.target, c.amount, E::SwapItem), c.result);
        std::vector<int> after;
        // Turns the slots back into the signed notation of the table, so a single comparison
        // covers both item and amount.
        for (auto& s : inv.slots) after.push_back(s.item.Get() == &herb ? -s.amount : s.amount);
        EXPECT_EQ(after, c.after);
        // Totals are compared as well as slots: a partial move must not duplicate or lose items.
        EXPECT_EQ(Total(inv, potion), potions);
        EXPECT_EQ(Total(inv, herb), herbs);
        EXPECT_EQ(spy.Names(), c.heard);
        if (c.heard.empty()) continue;
        ASSERT_TRUE(spy.swap);
        EXPECT_EQ(spy.swap->amount, c.moved);
        EXPECT_EQ(spy.swap->nativeSlot, c.native);
        EXPECT_EQ(spy.swap->targetSlot, c.target);
        EXPECT_EQ(spy.swap->nativeItem, inv[c.target].item) << "the item now in the target slot";
    }
}

TEST_F(InventoryControllerMoveTest, DraggingRefusesAnotherInstanceAndMovesNonStackablesWhole) {
    Item& torch = MakeItem("Torch", true, 5, 10, true);
    Inventory& inv = MakeInventory("Bag", Stacks(torch, {2, 2}));
    Slot worn = inv[1];
    // Lowering the durability makes slot 1 hold a different instance of the same torch. Merging
    // would leave one durability for both, so the drag returns its full count of 1 and the stacks
    // stay apart.
    Slot::SetDurability(worn, 3, false);
    inv[1] = worn;
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(&inv, 0, 1, 1, E::SwapItem), 1);
    EXPECT_EQ(Amounts(inv), (std::vector<int>{2, 2}));
    EXPECT_TRUE(spy.heard.empty());

    Inventory& gear = MakeInventory("Gear", {Slot(&sword, 1), Slot()});
    // An item that does not stack moves as a whole slot. This path reports a swap even though the
    // caller passes None, while a partial move of a stack with None stays silent.
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(&gear, 0, 1, 1, E::None), 0);
    EXPECT_EQ(Names(gear), (std::vector<std::string>{"-", "Sword"}));
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnSwapItem", "OnChange"})) << "moved as a SwapItem";
}

TEST_F(InventoryControllerMoveTest, MovingWholeSlotsBetweenInventories) {
    ItemGroup& weapons = MakeGroup("Weapons", {&sword});
    Item& axe = MakeItem("Axe", false);
    // The axe joins the group after it was made, so the hero slot's whitelist admits both weapons
    // and the exchange below is valid in both directions.
    weapons.itemsList.emplace_back(&axe);
    Inventory& owned = MakeInventory("Owned", {Slot(&sword, 1), Slot(&herb, 2), Slot()});
    std::vector<Slot> heroSlots = {Slot(&axe, 1)};
    heroSlots[0].whitelist = &weapons;
    Inventory& hero = MakeInventory("Hero", heroSlots);

    IC::SwapItemsThruInventoriesInSlots(&owned, &hero, 0, 0, E::SwapTrhuInventory);
    EXPECT_EQ(Names(owned), (std::vector<std::string>{"Axe", "Herb", "-"}));
    EXPECT_EQ(Names(hero), (std::vector<std::string>{"Sword"}));
    EXPECT_EQ(hero[0].whitelist.Get(), &weapons);
    ASSERT_TRUE(spy.swapThru);
    EXPECT_EQ(spy.swapThru->nativeInv.Get(), &owned);
    EXPECT_EQ(spy.swapThru->targetInv.Get(), &hero);
    EXPECT_EQ(spy.swapThru->nativeSlot, 0);
    EXPECT_EQ(spy.swapThru->targetSlot, 0);
    // The record follows the exchange: the native item is the one that has arrived in the target
    // slot, and the target item is the one that has come back.
    EXPECT_EQ(spy.swapThru->nativeItem.Get(), &sword);
    EXPECT_EQ(spy.swapThru->targetItem.Get(), &axe);
    EXPECT_FALSE(spy.swapThru->amount);

    spy.Clear();
    IC::SwapItemsThruInventoriesInSlots(&owned, &hero, 1, 0, E::SwapTrhuInventory);  // a herb is no weapon
    IC::SwapItemsThruInventoriesInSlots(&hero, &owned, 0, 1, E::SwapTrhuInventory);  // nor is it coming back
    // The second call fails although the owned slot would take the sword. An exchange also sends
    // the herb the other way, into the slot with the whitelist, and both halves must be
    // acceptable.
    EXPECT_EQ(Names(hero), (std::vector<std::string>{"Sword"}));
    EXPECT_TRUE(spy.heard.empty());

    // Taking the sword off into an empty slot.
    EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(&hero, &owned, 0, 2, 1, E::SwapTrhuInventory), 0);
    EXPECT_EQ(Names(owned), (std::vector<std::string>{"Axe", "Herb", "Sword"}));
    EXPECT_EQ(Names(hero), (std::vector<std::string>{"-"}));
    // Two inventories changed, yet one move gives one event and one OnChange.
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnSwapTrhuInventory", "OnChange"}));
}

TEST_F(InventoryControllerMoveTest, MovingBetweenInventoriesNeedsBothToAllowIt) {
    // The first pass forbids the exchange on A, the second on B. Either one is enough to block it,
    // in both directions.
    for (int which = 0; which < 2; ++which) {
        // 63 without the bit worth 1 is 62. This is a permission of the inventory, so the override
        // passed in the calls below does not lift it.
        const auto noSwap = static_cast<InventoryProtection>(63 & ~1);
        Inventory& a = MakeInventory("A", {Slot(&sword, 1)}, which == 0 ? noSwap : Kervan::kAllInventoryProtection);
        Inventory& b = MakeInventory("B", Potions({0, 3}), which == 1 ? noSwap : Kervan::kAllInventoryProtection);
        IC::SwapItemsThruInventoriesInSlots(&a, &b, 0, 0, E::SwapTrhuInventory, true);
        EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(&a, &b, 0, 0, 1, E::SwapTrhuInventory, true), 1);
        // The same pair in the other direction, so the inventory that forbids the exchange is
        // tested both as source and as target. The returned 1 is the potion that did not move.
        EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(&b, &a, 1, 0, 1, E::SwapTrhuInventory, true), 1);
        EXPECT_EQ(Names(a), (std::vector<std::string>{"Sword"}));
        EXPECT_EQ(Amounts(b), (std::vector<int>{0, 3}));
        EXPECT_TRUE(spy.heard.empty());
    }
}

TEST_F(InventoryControllerMoveTest, MovingACountBetweenInventories) {
    struct Case {
        const char* name;
        std::vector<int> native, target;  // -n: n herbs
        int from, to, amount;
        // What is left of the request. Moving 4 onto a stack of 3 finds room for 2 and returns 2;
        // asking for more than the stack holds moves nothing and returns the full 3.
        int result;
        std::vector<int> nativeAfter, targetAfter;
        // When the target holds another item the whole stack goes, so a request for 1 out of 4
        // reports 4. Within a single inventory the same exchange reports no amount.
        int moved;  // in the event
    };
    const Case cases[] = {
        {"into an empty slot", {4}, {0}, 0, 0, 3, 0, {1}, {3}, 3},
        {"the whole stack", {4}, {0}, 0, 0, 4, 0, {0}, {4}, 4},
        {"onto a stack", {4}, {2}, 0, 0, 2, 0, {2}, {4}, 2},
        {"onto a stack that fills", {4}, {3}, 0, 0, 4, 2, {2}, {5}, 2},
        {"onto another item: the whole stack goes", {4}, {-2}, 0, 0, 1, 0, {-2}, {4}, 4},
        {"more than the stack", {2}, {0}, 0, 0, 3, 3, {2}, {0}, 0},
        {"from an empty slot", {0}, {2}, 0, 0, 1, 1, {0}, {2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory& a = MakeInventory("A", Potions(c.native));
        Inventory& b = MakeInventory("B", Potions(c.target));
        // Counted over both inventories together, since potions may change sides but their sum may
        // not change.
        const int potions = Total(a, potion) + Total(b, potion);
        EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(&a, &b, c.from, c.to, c.amount, E::SwapTrhuInventory),
                  c.result);
        auto signedAmounts = [&](const Inventory& inv) {
            std::vector<int> out;
            for (auto& s : inv.slots) out.push_back(s.item.Get() == &herb ? -s.amount : s.amount);
            return out;
        };
        EXPECT_EQ(signedAmounts(a), c.nativeAfter);
        EXPECT_EQ(signedAmounts(b), c.targetAfter);
        EXPECT_EQ(Total(a, potion) + Total(b, potion), potions);
        // Getting the full request back means that nothing moved, and then no event may be sent.
        // The test works because no case here asks for 0.
        if (c.result == c.amount) {
            EXPECT_TRUE(spy.heard.empty());
            continue;
        }
        ASSERT_TRUE(spy.swapThru);
        EXPECT_EQ(spy.swapThru->amount, c.moved) << "what moved, not what was asked for";
        EXPECT_EQ(spy.swapThru->nativeItem, b[c.to].item) << "the item now in the target slot";
        // Read from the slot after the move: after moving 3 of 4 it is still the potion, and after
        // moving all 4 it is empty.
        EXPECT_EQ(spy.swapThru->targetItem, a[c.from].item) << "the item now in the native slot";
    }
}

// An item is accepted from one level below its minimum: minimum 5 passes with a hero at 4 and
// fails at 3. Without a hero panel the gate behaves as for level 0, so minimum 1 passes and
// minimum 2 does not.
TEST_F(InventoryControllerMoveTest, TheLevelGateReadsTheShownHerosLevel) {
    struct Case {
        const char* name;
        int minLevel;
        std::optional<int> shownLevel;  // none: no hero panel
        // Places the gated item in the hero inventory with a sword to trade for it, which shows
        // that the gate also covers the item coming back.
        bool onTargetSide;
        bool accepted;
    };
    const Case cases[] = {
        {"level 5 item, hero at 3", 5, 3, false, false},
        {"level 5 item, hero at 4", 5, 4, false, true},
        {"level 5 item coming back, hero at 3", 5, 3, true, false},
        {"level 5 item coming back, hero at 4", 5, 4, true, true},
        {"level 1 item without a panel", 1, std::nullopt, false, true},
        {"level 2 item without a panel", 2, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        for (bool byCount : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byCount ? ", by count" : ", whole slots"));
            Item& gated = MakeItem("Halberd", false);
            gated.minLevel = c.minLevel;
            // shownLevel is static and outlives a case, so it is set on both branches. Without the
            // reset to nullptr, the cases with no panel would still see the previous case's level.
            if (c.shownLevel)
                HeroLevelGate::shownLevel = [level = *c.shownLevel] { return level; };
            else
                HeroLevelGate::shownLevel = nullptr;
            Inventory& owned = MakeInventory("Owned", {Slot(c.onTargetSide ? &sword : &gated, 1)});
            Inventory& hero = MakeInventory("Hero", {c.onTargetSide ? Slot(&gated, 1) : Slot()});
            if (byCount)
                IC::SwapItemThruInventoriesSlotToSlot(&owned, &hero, 0, 0, 1, E::SwapTrhuInventory);
            else
                IC::SwapItemsThruInventoriesInSlots(&owned, &hero, 0, 0, E::SwapTrhuInventory);
            const Item* worn = hero[0].item.Get();
            // After an accepted move the hero holds what the owned inventory started with. After a
            // refusal it holds its old item or nothing, and both make this comparison false.
            EXPECT_EQ(worn == (c.onTargetSide ? &sword : &gated), c.accepted);
            EXPECT_EQ(spy.heard.empty(), !c.accepted);
        }
    }
    // The gate also holds for stacks moved by count.
    Item& scroll = MakeItem("Scroll", true, 5);
    scroll.minLevel = 5;
    HeroLevelGate::shownLevel = [] { return 3; };
    // An empty target, enough scrolls and full permissions leave the level, 3 against a minimum of
    // 5, as the sole reason for refusing.
    Inventory& a = MakeInventory("A", {Slot(&scroll, 2)});
    Inventory& b = MakeInventory("B", {Slot()});
    EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(&a, &b, 0, 0, 1, E::SwapTrhuInventory), 1);
    EXPECT_FALSE(IC::SwapItemThruInventories(&a, &b, &scroll, 1, false, nullptr, false, E::SwapTrhuInventory));
}

// Collects from several source stacks and spreads over several target slots, but moves the full
// amount or nothing. Moving 6 from {3, 4} to {2, 0, 0} takes 3 and 3; 3 fill the first stack to 5
// and the other 3 open a new slot. Moving 7 to {4, 0} fails because the room is 1 + 5 = 6.
TEST_F(InventoryControllerMoveTest, MovingATemplateGathersStacksAllOrNothing) {
    struct Case {
        const char* name;
        std::vector<int> native, target;
        int amount;
        bool moved;
        std::vector<int> nativeAfter, targetAfter;
    };
    const Case cases[] = {
        {"from two stacks into a stack and a slot", {3, 4}, {2, 0, 0}, 6, true, {0, 1}, {5, 3, 0}},
        {"fills stacks before empty slots", {2}, {0, 4}, 1, true, {1}, {0, 5}},
        {"more than there is", {3}, {0, 0}, 4, false, {3}, {0, 0}},
        {"more than there is room for", {5, 5}, {4, 0}, 7, false, {5, 5}, {4, 0}},
        {"nothing to move", {5}, {0}, 0, false, {5}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory& a = MakeInventory("A", Potions(c.native));
        Inventory& b = MakeInventory("B", Potions(c.target));
        EXPECT_EQ(IC::SwapItemThruInventories(&a, &b, &potion, c.amount, true, nullptr, false, E::SwapTrhuInventory),
                  c.moved);
        EXPECT_EQ(Amounts(a), c.nativeAfter);
        // A partly filled stack goes before an empty slot even when it comes later: one potion
        // sent to {0, 4} gives {0, 5}.
        EXPECT_EQ(Amounts(b), c.targetAfter);
        if (!c.moved) {
            EXPECT_TRUE(spy.heard.empty());
            continue;
        }
        ASSERT_TRUE(spy.swapThru);
        // The whole amount moved, unlike removal by template, which reports just the part from its
        // last stack.
        EXPECT_EQ(spy.swapThru->amount, c.amount);
        EXPECT_EQ(spy.swapThru->nativeItem.Get(), &potion);
        // The potions may come from several slots, so no native slot is named.
        EXPECT_FALSE(spy.swapThru->nativeSlot);
    }

    Inventory& gear = MakeInventory("Gear", {Slot(&sword, 1), Slot(&sword, 1)});
    // Swords do not stack and need a free slot each. The herb blocks the second slot, so two
    // swords cannot fit; the refusal must leave both in place, because the next call moves them.
    Inventory& oneFree = MakeInventory("OneFree", {Slot(), Slot(&herb, 1)});
    EXPECT_FALSE(IC::SwapItemThruInventories(&gear, &oneFree, &sword, 2, false, nullptr, false, E::None));
    Inventory& twoFree = MakeInventory("TwoFree", {Slot(), Slot()});
    EXPECT_TRUE(IC::SwapItemThruInventories(&gear, &twoFree, &sword, 2, false, nullptr, false, E::None));
    EXPECT_EQ(Names(twoFree), (std::vector<std::string>{"Sword", "Sword"}));
    EXPECT_EQ(Names(gear), (std::vector<std::string>{"-", "-"}));
}

// Every changing operation broadcasts the type its caller chose, with the record it built.
TEST_F(InventoryControllerMoveTest, TheCallerChoosesTheEventType) {
    struct Case {
        const char* name;
        E own;
        const char* event;
        std::function<void(E)> run;  // sets up afresh and runs the operation once
        // Looks at the record left by the run with the operation's own type, so it has to be
        // called before the next run replaces the record and the inventories.
        std::function<void()> checkRecord;
    };
    // Declared outside the cases and captured by reference, because the lambdas are built before
    // any inventory exists. They read the pointers when they run and so see the inventories of the
    // latest bag call.
    Inventory* last = nullptr;
    Inventory* other = nullptr;
    // Replaces both inventories on each call and returns the first, so the four runs of a case
    // start from the same state however much the previous run changed.
    auto bag = [&](std::vector<int> amounts) {
        last = &MakeInventory("Bag", Potions(amounts));
        other = &MakeInventory("Other", Potions({0, 0}));
        return last;
    };
    const Case cases[] = {
        {"AddItem", E::AddItem, "OnAddItem",
         [&](E e) {
             IC::AddItem(bag({1, 0}), &potion, 1, nullptr, e);
         },
         [&] {
             EXPECT_EQ(spy.add->inv.Get(), last);
             EXPECT_EQ(spy.add->itemAdded.Get(), &potion);
         }},
        {"AddItemToNewSlot", E::AddItem, "OnAddItem",
         [&](E e) {
             IC::AddItemToNewSlot(bag({0, 0}), &potion, 2, nullptr, e);
         },
         [&] {
             EXPECT_TRUE(spy.add->addedToNewSlot);
             EXPECT_EQ(spy.add->amount, 2);
         }},
        {"AddItemToSlot", E::AddItem, "OnAddItem",
         [&](E e) {
             IC::AddItemToSlot(bag({0, 0}), &potion, 2, 1, nullptr, e);
         },
         [&] {
             EXPECT_TRUE(spy.add->addedToSlot);
             EXPECT_EQ(spy.add->slotNumber, 1);
         }},
        {"RemoveItem by template", E::RemoveItem, "OnRemoveItem",
         [&](E e) {
             IC::RemoveItem(bag({2, 0}), &potion, 1, false, nullptr, e);
         },
         [&] {
             EXPECT_EQ(spy.remove->item.Get(), &potion);
             EXPECT_FALSE(spy.remove->slot);
         }},
        {"RemoveItemInSlot", E::RemoveItem, "OnRemoveItem",
         [&](E e) {
             IC::RemoveItemInSlot(bag({0, 2}), 1, 1, false, nullptr, e);
         },
         [&] {
             EXPECT_EQ(spy.remove->slot, 1);
             EXPECT_EQ(spy.remove->amount, 1);
         }},
        {"RemoveItem by slot", E::RemoveItem, "OnRemoveItem",
         [&](E e) {
             IC::RemoveItem(bag({0, 2}), 1, 3, false, nullptr, e);
         },
         [&] {
             EXPECT_EQ(spy.remove->slot, 1);
             // The slot held 2 and 3 were asked for; the event carries the request.
             EXPECT_EQ(spy.remove->amount, 3);
         }},
        {"DropItem", E::DropItem, "OnDropItem",
         [&](E e) {
             IC::DropItem(bag({2, 0}), 1, std::nullopt, 0, e);
         },
         [&] {
             EXPECT_EQ(spy.drop->amount, 1);
             // A drop without a position is recorded at the zero vector.
             EXPECT_EQ(spy.drop->positionDropped, engine::Vec3{});
         }},
        {"SwapItemsInSlots", E::SwapItem, "OnSwapItem",
         [&](E e) {
             IC::SwapItemsInSlots(bag({2, 0}), 0, 1, e);
         },
         [&] {
             EXPECT_EQ(spy.swap->nativeItem.Get(), &potion);
             // Slot 1 was empty before the swap, so nothing came back.
             EXPECT_FALSE(spy.swap->targetItem);
         }},
        {"SwapItemsInCertainAmountInSlots", E::SwapItem, "OnSwapItem",
         [&](E e) {
             IC::SwapItemsInCertainAmountInSlots(bag({3, 0}), 0, 1, 1, e);
         },
         [&] {
             EXPECT_EQ(spy.swap->amount, 1);
             // Moving 1 of 3 leaves 2 potions behind, and the record names the item now in the
             // native slot. A swap of whole slots into an empty one has no target item instead.
             EXPECT_EQ(spy.swap->targetItem.Get(), &potion);
         }},
        {"SwapItemsThruInventoriesInSlots", E::SwapTrhuInventory, "OnSwapTrhuInventory",
         [&](E e) {
             // bag has to finish before other is read. As arguments of one call their order is
             // unspecified, and other could still point to the inventory of the run before.
             Inventory* native = bag({2, 0});
             IC::SwapItemsThruInventoriesInSlots(native, other, 0, 1, e);
         },
         [&] {
             EXPECT_EQ(spy.swapThru->targetInv.Get(), other);
             EXPECT_EQ(spy.swapThru->targetSlot, 1);
         }},
        {"SwapItemThruInventoriesSlotToSlot", E::SwapTrhuInventory, "OnSwapTrhuInventory",
         [&](E e) {
             Inventory* native = bag({2, 0});
             IC::SwapItemThruInventoriesSlotToSlot(native, other, 0, 1, 1, e);
         },
         [&] {
             EXPECT_EQ(spy.swapThru->amount, 1);
             EXPECT_EQ(spy.swapThru->nativeItem.Get(), &potion);
         }},
        {"SwapItemThruInventories", E::SwapTrhuInventory, "OnSwapTrhuInventory",
         [&](E e) {
             Inventory* native = bag({2, 0});
             IC::SwapItemThruInventories(native, other, &potion, 2, false, nullptr, false, e);
         },
         [&] {
             EXPECT_EQ(spy.swapThru->nativeInv.Get(), last);
             EXPECT_EQ(spy.swapThru->amount, 2);
         }},
        {"Initialize", E::InitializeInventory, "OnInitializeInventory",
         [&](E e) {
             bag({0});
             // Puts the bag back into its state before initialization, which is where the
             // operation is meant to start.
             last->hasInitialized = false;
             last->Initialize(false, e);
         },
         [&] { EXPECT_EQ(spy.init->inventory.Get(), last); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run first with None to show that the type passed in is what causes the broadcast.
        c.run(E::None);
        EXPECT_TRUE(spy.heard.empty()) << "None keeps it silent";

        c.run(c.own);
        EXPECT_EQ(spy.Names(), (std::vector<std::string>{c.event, "OnChange"}));
        c.checkRecord();

        // A type whose record the operation does not build fires without a record.
        c.run(E::Craft);
        // Fatal, because the next line indexes the first event heard. The exact list also shows
        // that nothing from the previous run is left in the spy.
        ASSERT_EQ(spy.Names(), (std::vector<std::string>{"OnCraftItem", "OnChange"}));
        EXPECT_FALSE(spy.heard[0].hasRecord);

        c.run(E::PickUpItem);
        // Picking up is an addition with another name, so the three add operations can hand over
        // the record they built. For the other operations nothing is expected of this type.
        if (c.own == E::AddItem) {
            EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnPickUpItem", "OnChange"}));
            EXPECT_TRUE(spy.heard[0].hasRecord) << "a pick-up carries the add record";
        }
    }
}

}  // namespace
}  // namespace inventory_test
