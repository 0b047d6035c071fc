// The registry and queries, the permission tests, and adding items.
#include <gtest/gtest.h>

#include <functional>

#include "InventoryFixture.h"
#include "game/inventory/ToolTipInfo.h"

namespace inventory_test {
namespace {

using Kervan::ArgumentNullError;
using Kervan::MethodType;
using IC = Kervan::InventoryController;

class InventoryControllerAddTest : public InventoryTest {};

// The order is part of the test data: the acceptance strings below are indexed by position in this
// array, so reordering or inserting a method means rewriting every string.
constexpr MethodType kMethods[] = {MethodType::Add,   MethodType::Remove,    MethodType::Use,
                                   MethodType::Swap,  MethodType::LocalSwap, MethodType::Initialize,
                                   MethodType::Craft, MethodType::Utility,   MethodType::Drop};

TEST_F(InventoryControllerAddTest, InventoryPermissionsForEveryMethod) {
    // Columns follow kMethods: Add Remove Use Swap LocalSwap Initialize Craft Utility Drop.
    struct Case {
        // The flags used here are Add 4, Remove 8, Use 16 and Drop 32, so 28 is 4 + 8 + 16 and 40
        // is 8 + 32. All six flags together make 63.
        std::uint32_t mask;
        const char* accepted;
    };
    const Case cases[] = {
        {0, "000000000"},  {28, "111000000"},  // Add | Remove | Use: dropping needs Drop as well
        {40, "010000001"},                     // Remove | Drop
        {63, "111111111"}, {32, "000000000"},  // Drop without Remove
        {31, "111110000"},                     // every flag but Drop: the other kinds need all six
    };
    for (const auto& c : cases) {
        Inventory& inv =
            MakeInventory("Inv" + std::to_string(c.mask), {Slot()}, static_cast<InventoryProtection>(c.mask));
        for (std::size_t m = 0; m < std::size(kMethods); ++m)
            EXPECT_EQ(IC::AcceptsInventoryProtection(&inv, kMethods[m]), c.accepted[m] == '1')
                << "mask " << c.mask << " method " << static_cast<int>(kMethods[m]);
    }
    // A null inventory is answered with a plain refusal for each method, so callers can ask before
    // they check the pointer.
    for (MethodType m : kMethods) EXPECT_FALSE(IC::AcceptsInventoryProtection(nullptr, m));
}

TEST_F(InventoryControllerAddTest, SlotPermissionsForEveryMaskAndMethod) {
    // One row per method, one column per slot mask 0..15 (Add 1, Remove 2, Swap 4, Use 8).
    struct Case {
        MethodType method;
        // The character at index n is the answer for mask n. Mask 5, Add and Swap, is accepted by
        // Add and by both kinds of swap and refused by Remove and Use. The last four rows accept
        // mask 0 alone, so a slot with any flag set refuses those methods.
        const char* acceptedByMask;
    };
    const Case cases[] = {
        {MethodType::Add, "0101010101010101"},       {MethodType::Remove, "0011001100110011"},
        {MethodType::Use, "0000000011111111"},       {MethodType::Swap, "0000111100001111"},
        {MethodType::LocalSwap, "0000111100001111"}, {MethodType::Initialize, "0000000000000001"},
        {MethodType::Craft, "0000000000000001"},     {MethodType::Utility, "0000000000000001"},
        {MethodType::Drop, "0000000000000001"},
    };
    for (const auto& c : cases) {
        // All sixteen combinations of the four flags are tried, so a test that compares the mask
        // for equality instead of looking at its bit would fail.
        for (int mask = 0; mask < 16; ++mask) {
            Slot s;
            s.interative = static_cast<SlotProtection>(mask);
            EXPECT_EQ(IC::AcceptsSlotProtection(s, c.method), c.acceptedByMask[mask] == '1')
                << "method " << static_cast<int>(c.method) << " mask " << mask;
        }
    }
}

// The three ways to add: AddItem tops up stacks before it opens new slots, ToNewSlot looks for
// empty slots alone, and ToSlot aims at one given slot.
enum class AddOp { AddItem, ToNewSlot, ToSlot };

struct AddCase {
    const char* name;
    bool stackable;          // template: maxAmount 5 when stackable
    // The same coding is used for the state before and after. {4, 0, -1} means four of the tested
    // item, an empty slot, and a slot taken by another template.
    std::vector<int> start;  // per slot: amount of the template, 0 empty, -1 another item
    AddOp op;
    int amount;
    int slot;  // for ToSlot
    // What the call returns, normally the count that found no place. A given slot holding another
    // template answers -1 instead, so callers must not treat each result as a count.
    int result;
    std::vector<int> after;  // per slot: amount of the template, 0 empty, -1 another item
    const char* logLine;     // nullptr: none of the room lines
    // This does not follow from whether amounts changed. Filling a stack exactly through ToSlot
    // sends nothing, while aiming at a slot with a different item changes nothing and still sends
    // the event. Listeners should read the inventory and not infer a change from the event.
    bool event;
    bool addedToNewSlot, addedToSlot, eventHasItem;
    // The amount carried by the event is not always the number added: three non-stackable items of
    // which one fits are reported as 3, and AddItem with everything placed reports 0.
    int eventAmount;
    // Empty when the event names no slot, as with AddItem and ToNewSlot, which may spread items
    // over several.
    std::optional<int> eventSlot;
};

// With stacks of 5, adding 7 to {4, 0, 0} puts 1 on the stack, 5 into the next slot and 1 into the
// last, so nothing comes back. Adding 8 to a single free slot places 5 and returns 3.
// Non-stackable items have a maximum of 1 and need a slot each. The rows with a zero or negative
// count must leave the slots alone and send no event; the count is handed back as it came, for
// example -3.
const AddCase kAddCases[] = {
    {"fills the stack, then new slots",
     true,
     {4, 0, 0},
     AddOp::AddItem,
     7,
     0,
     0,
     {5, 5, 1},
     nullptr,
     true,
     true,
     false,
     true,
     0,
     std::nullopt},
    {"tops up a stack exactly",
     true,
     {3, 0},
     AddOp::AddItem,
     2,
     0,
     0,
     {5, 0},
     nullptr,
     true,
     false,
     false,
     true,
     0,
     std::nullopt},
    {"non-stackable, one per slot",
     false,
     {0, 0, 0, 0},
     AddOp::AddItem,
     3,
     0,
     0,
     {1, 1, 1, 0},
     nullptr,
     true,
     true,
     false,
     true,
     0,
     std::nullopt},
    {"new slot: only the last is free",
     true,
     {-1, -1, 0},
     AddOp::ToNewSlot,
     3,
     0,
     0,
     {-1, -1, 3},
     nullptr,
     true,
     true,
     false,
     true,
     0,
     std::nullopt},
    {"new slot: too many for the last",
     true,
     {-1, -1, 0},
     AddOp::ToNewSlot,
     8,
     0,
     3,
     {-1, -1, 5},
     "Not Enought Room",
     true,
     true,
     false,
     true,
     8,
     std::nullopt},
    {"new slot: a stack spread over two",
     true,
     {0, 0, -1},
     AddOp::ToNewSlot,
     7,
     0,
     0,
     {5, 2, -1},
     nullptr,
     true,
     true,
     false,
     true,
     2,
     std::nullopt},
    {"new slot: no slot takes part",
     true,
     {-1, -1},
     AddOp::ToNewSlot,
     2,
     0,
     2,
     {-1, -1},
     nullptr,
     true,
     true,
     false,
     true,
     2,
     std::nullopt},
    {"new slot: one non-stackable into the last",
     false,
     {-1, -1, 0},
     AddOp::ToNewSlot,
     1,
     0,
     0,
     {-1, -1, 1},
     nullptr,
     true,
     true,
     false,
     true,
     0,
     std::nullopt},
    {"new slot: two non-stackable, one fits",
     false,
     {-1, -1, 0},
     AddOp::ToNewSlot,
     2,
     0,
     1,
     {-1, -1, 1},
     "Not enougth room for 1 items",
     true,
     true,
     false,
     true,
     1,
     std::nullopt},
    {"new slot: last slot taken",
     false,
     {-1, -1, -1},
     AddOp::ToNewSlot,
     1,
     0,
     1,
     {-1, -1, -1},
     "Not Enought Room",
     false,
     false,
     false,
     false,
     0,
     std::nullopt},
    {"to slot: another template",
     true,
     {0, -1},
     AddOp::ToSlot,
     2,
     1,
     -1,
     {0, -1},
     "Slot 1 is already occupied with a different item",
     true,
     false,
     false,
     false,
     0,
     1},
    {"to slot: fills the stack, no event",
     true,
     {3},
     AddOp::ToSlot,
     2,
     0,
     0,
     {5},
     nullptr,
     false,
     false,
     false,
     false,
     0,
     std::nullopt},
    {"to slot: overflow comes back",
     true,
     {4},
     AddOp::ToSlot,
     3,
     0,
     2,
     {5},
     nullptr,
     false,
     false,
     false,
     false,
     0,
     std::nullopt},
    {"to slot: into the stack", true, {3}, AddOp::ToSlot, 1, 0, 0, {4}, nullptr, true, false, true, true, 1, 0},
    {"to slot: empty slot", true, {0}, AddOp::ToSlot, 4, 0, 0, {4}, nullptr, true, false, true, true, 4, 0},
    {"to slot: more than a stack into an empty slot",
     true,
     {0},
     AddOp::ToSlot,
     7,
     0,
     2,
     {5},
     nullptr,
     false,
     false,
     false,
     false,
     0,
     std::nullopt},
    {"to slot: non-stackable into an occupied slot",
     false,
     {1},
     AddOp::ToSlot,
     1,
     0,
     1,
     {1},
     nullptr,
     false,
     false,
     false,
     false,
     0,
     std::nullopt},
    {"to slot: three non-stackable, one fits",
     false,
     {0},
     AddOp::ToSlot,
     3,
     0,
     2,
     {1},
     nullptr,
     true,
     false,
     true,
     true,
     3,
     0},
    {"nothing to add",
     true,
     {2, 0},
     AddOp::AddItem,
     0,
     0,
     0,
     {2, 0},
     nullptr,
     false,
     false,
     false,
     false,
     0,
     std::nullopt},
    {"a negative count adds nothing",
     true,
     {2, 0},
     AddOp::ToNewSlot,
     -3,
     0,
     -3,
     {2, 0},
     nullptr,
     false,
     false,
     false,
     false,
     0,
     std::nullopt},
};

TEST_F(InventoryControllerAddTest, AddingExamples) {
    // One shared template stands for all foreign items. It is stackable with room left, so a case
    // fails if items join a stack just because there is space on it.
    Item& other = MakeItem("Other", true, 5);
    for (const auto& c : kAddCases) {
        SCOPED_TRACE(c.name);
        // Each case has its own template, so nothing from an earlier inventory can be taken for
        // the item under test.
        Item& item = MakeItem(std::string("Item ") + c.name, c.stackable, c.stackable ? 5 : 1);
        std::vector<Slot> slots;
        for (int a : c.start) slots.push_back(a > 0 ? Slot(&item, a) : a < 0 ? Slot(&other, 1) : Slot());
        Inventory& inv = MakeInventory(c.name, std::move(slots));
        // Log lines are searched by content, so a line from the previous case would satisfy this
        // one by mistake.
        log.Clear();

        int result = 0;
        switch (c.op) {
            case AddOp::AddItem:
                result = IC::AddItem(&inv, &item, c.amount);
                break;
            case AddOp::ToNewSlot:
                result = IC::AddItemToNewSlot(&inv, &item, c.amount);
                break;
            case AddOp::ToSlot:
                result = IC::AddItemToSlot(&inv, &item, c.amount, c.slot);
                break;
        }
        EXPECT_EQ(result, c.result);
        std::vector<int> after;
        // Turns the slots back into the coding of the table, so one comparison covers the amounts,
        // the order and the foreign items.
        for (auto& s : inv.slots) after.push_back(!s.item ? 0 : s.item.Get() == &other ? -1 : s.amount);
        EXPECT_EQ(after, c.after);
        for (auto& s : inv.slots) {
            if (s.item.Get() == &item) {
                // A filled slot has to hold an instance equal in value to the template, also when
                // the item arrived through the call under test. An empty slot has to have none, or
                // stack matching would compare against a leftover.
                EXPECT_TRUE(Item::ValueEqual(s.ItemInstance(), &item));
            }
            if (!s.item) {
                EXPECT_EQ(s.ItemInstance(), nullptr);
            }
        }
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
        // These cases pass valid arguments, so the paths that report null ones must stay silent,
        // also where no room is left.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Null"));

        if (!c.event) {
            EXPECT_TRUE(spy.heard.empty());
            continue;
        }
        // The specific event comes before the general one, and each is sent once per call, even
        // when the items were spread over several slots.
        EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnAddItem", "OnChange"}));
        // Asserted and not just expected, because the following lines read through it.
        ASSERT_TRUE(spy.add);
        EXPECT_EQ(spy.add->inv.Get(), &inv);
        EXPECT_EQ(spy.add->addedToNewSlot, c.addedToNewSlot);
        EXPECT_EQ(spy.add->addedToSlot, c.addedToSlot);
        EXPECT_EQ(spy.add->itemAdded.Get(), c.eventHasItem ? &item : nullptr);
        EXPECT_EQ(spy.add->amount, c.eventAmount);
        EXPECT_EQ(spy.add->slotNumber, c.eventSlot);
    }
}

TEST_F(InventoryControllerAddTest, AddingRefusedByTheInventoryChangesNothingAndSendsNothing) {
    Item& potion = MakeItem("Potion", true, 5);
    // Clearing bit 4 leaves 59, so adding is the single permission taken away.
    const auto noAdd = static_cast<InventoryProtection>(63 & ~4);
    Inventory& inv = MakeInventory("Locked", Stacks(potion, {2, 0}), noAdd);
    // A refusal returns the full count, 7, as if there were no room. There is room on the stack
    // and in the empty slot, so the permission alone decides.
    EXPECT_EQ(IC::AddItem(&inv, &potion, 7), 7);
    EXPECT_EQ(IC::AddItemToNewSlot(&inv, &potion, 7), 7);
    EXPECT_EQ(IC::AddItemToSlot(&inv, &potion, 7, 1), 7);
    // Only AddItem treats a null inventory this way; the other two calls raise an error for it.
    EXPECT_EQ(IC::AddItem(nullptr, &potion, 7), 7) << "a missing inventory refuses AddItem";
    EXPECT_EQ(Amounts(inv), (std::vector<int>{2, 0}));
    EXPECT_TRUE(spy.heard.empty());
}

TEST_F(InventoryControllerAddTest, SlotPermissionsAndWhitelistsDecideWhereItemsGo) {
    Item& potion = MakeItem("Potion", true, 5);
    Item& herb = MakeItem("Herb", true, 5);
    ItemGroup& herbsOnly = MakeGroup("Herbs", {&herb});
    // The four slots stand for a stack that refuses adding, an empty slot for herbs alone, and two
    // open slots. The first open one is slot 2, where the two potions must end up.
    std::vector<Slot> slots = Stacks(potion, {2, 0, 0, 0});
    slots[0].interative = SlotProtection::Remove;  // stack refuses adding
    slots[1].whitelist = &herbsOnly;
    Inventory& inv = MakeInventory("Bag", slots);

    EXPECT_EQ(IC::AddItem(&inv, &potion, 2), 0);
    EXPECT_EQ(Amounts(inv), (std::vector<int>{2, 0, 2, 0}));
    EXPECT_EQ(IC::AddItemToSlot(&inv, &potion, 1, 1), 1) << "the whitelist keeps it out";
    // The slot that just turned the potion away takes the herb, so it was the whitelist and not
    // the slot's flags that refused.
    EXPECT_EQ(IC::AddItemToSlot(&inv, &herb, 1, 1), 0);
    EXPECT_EQ(IC::AddItemToSlot(&inv, &potion, 1, 0), 1) << "the slot refuses adding";

    // The override skips slot permissions, never whitelists.
    EXPECT_EQ(IC::AddItem(&inv, &potion, 3, nullptr, BroadcastEventType::AddItem, true), 0);
    // With the override, the three potions go onto the stack in slot 0, 2 + 3 = 5. The 1 in slot 1
    // is the herb.
    EXPECT_EQ(Amounts(inv), (std::vector<int>{5, 1, 2, 0}));
}

TEST_F(InventoryControllerAddTest, AddingMatchesStacksByInstanceAndKeepsTheGivenDurability) {
    Item& torch = MakeItem("Torch", true, 5, 10, true);
    Inventory& inv = MakeInventory("Bag", Stacks(torch, {2, 0, 0, 0}));
    // Durability is set on a copy that is then stored, so the stack in slot 0 now differs from the
    // template by its 4 of 10 points.
    Slot worn = inv[0];
    Slot::SetDurability(worn, 4, false);
    inv[0] = worn;

    // A fresh torch does not join the worn stack.
    EXPECT_EQ(IC::AddItem(&inv, &torch, 1), 0);
    // Slot 0 has room for three more, but its instance is worn, so the fresh torch opens slot 1.
    EXPECT_EQ(Amounts(inv), (std::vector<int>{2, 1, 0, 0}));
    // A worn one does.
    EXPECT_EQ(IC::AddItem(&inv, &torch, 2, inv[0].ItemInstance(), BroadcastEventType::AddItem), 0);
    EXPECT_EQ(Amounts(inv), (std::vector<int>{4, 1, 0, 0}));
    EXPECT_EQ(inv[0].durability(), 4);

    // The last argument is the durability for the slot, here 6 of 10. A value of 11 is above the
    // template's maximum and raises an error before anything is stored, so slot 3 stays empty.
    EXPECT_EQ(IC::AddItemToSlot(&inv, &torch, 1, 2, nullptr, BroadcastEventType::AddItem, false, 6), 0);
    EXPECT_EQ(inv[2].durability(), 6);
    EXPECT_THROW(IC::AddItemToSlot(&inv, &torch, 1, 3, nullptr, BroadcastEventType::AddItem, false, 11),
                 std::invalid_argument);
    EXPECT_FALSE(inv[3].item);
}

TEST_F(InventoryControllerAddTest, MissingArgumentsAreProgrammingErrors) {
    Item& potion = MakeItem("Potion", true, 5);
    Inventory& inv = MakeInventory("Bag", {Slot()});
    // Each row pairs the expected texts with the call that must raise them. AddItem with a null
    // inventory is not among them, since it refuses instead of raising.
    const MissingArgumentCase cases[] = {
        {"Null item provided for AddItem", "item", "Null Item was provided", [&] { IC::AddItem(&inv, nullptr, 1); }},
        {"Null inventory provided for AddItemToNewSlot", "inv", "Null inventory provided",
         [&] { IC::AddItemToNewSlot(nullptr, &potion, 1); }},
        {"Null item provided for AddItemToNewSlot", "item", "Null item provided",
         [&] { IC::AddItemToNewSlot(&inv, nullptr, 1); }},
        {"Null inventory provided for AddItemToSlot", "inv", "Null inventory provided",
         [&] { IC::AddItemToSlot(nullptr, &potion, 1, 0); }},
        {"Null item provided for AddItemToSlot", "item", "Null item provided",
         [&] { IC::AddItemToSlot(&inv, nullptr, 1, 0); }},
    };
    ExpectMissingArgumentErrors(cases);
    // The bag has one slot, so 1 is the first index past the end and -1 the first before the
    // start. Both are reported by an exception and not by a returned count.
    EXPECT_THROW(IC::AddItemToSlot(&inv, &potion, 1, 1), std::out_of_range);
    EXPECT_THROW(IC::AddItemToSlot(&inv, &potion, 1, -1), std::out_of_range);
    EXPECT_TRUE(spy.heard.empty());
}

TEST_F(InventoryControllerAddTest, RegistryQueriesAndSnapshots) {
    Inventory& a = MakeInventory("A", {Slot(), Slot()});
    Inventory& b = MakeInventory("B", {Slot()});
    // Two inventories share an id on purpose: the lookup returns the one registered first. An
    // unknown id gives an empty reference, whereas an unknown key raises an error.
    a.id = 3;
    b.id = 3;
    EXPECT_EQ(IC::GetInventoryById(3).Get(), &a);
    EXPECT_FALSE(IC::GetInventoryById(9));
    EXPECT_EQ(IC::GetInventoryWithKey("B").Get(), &b);
    EXPECT_THROW(IC::GetInventoryWithKey("C"), std::logic_error);
    // The argument is the position in the registry, so 1 is B, the second one made, whatever its
    // id.
    EXPECT_EQ(IC::GetInventory(1).Get(), &b);
    EXPECT_THROW(IC::GetInventory(2), std::out_of_range);

    Item& potion = MakeItem("Potion", true, 5);
    IC::AddItemToSlot(&a, &potion, 2, 1);
    // The first index chooses the inventory in the registry and the second its slot.
    Slot copy = IC::GetSlotInInventory(0, 1);
    EXPECT_EQ(copy.amount, 2);
    copy.amount = 4;
    EXPECT_EQ(a[1].amount, 2) << "the slot comes as a copy";

    Kervan::InventoryData snapshot = IC::SaveInventoryData();
    EXPECT_EQ(snapshot.inventories.size(), 2u);
    // Saving returns the snapshot and also keeps it in the static field, so both have to list the
    // two inventories.
    EXPECT_EQ(IC::inventoryData.inventories.size(), 2u);
    Kervan::InventoryData only;
    only.inventories = {&b};
    Kervan::InventoryData loaded = IC::LoadInventoryData(only);
    // Loading replaces the registry and does not merge: A is gone afterwards, and the stored
    // snapshot follows the loaded data.
    ASSERT_EQ(IC::inventories.size(), 1u);
    EXPECT_EQ(IC::inventories[0].Get(), &b);
    EXPECT_EQ(loaded[0].Get(), &b);
    EXPECT_EQ(IC::inventoryData[0].Get(), &b);
}

TEST_F(InventoryControllerAddTest, TooltipOfTheTemplateInASlot) {
    Kervan::ToolTipInfo tip;
    Item& sword = MakeItem("Sword", false);
    sword.tooltip = &tip;
    Inventory& inv = MakeInventory("Bag", {Slot(&sword, 1), Slot()});
    EXPECT_EQ(IC::GetTooltipInfoFromSlot(&inv, 0).Get(), &tip);
    EXPECT_FALSE(IC::GetTooltipInfoFromSlot(&inv, 1)) << "an empty slot has none";

    EXPECT_FALSE(IC::GetTooltipInfoFromSlot(nullptr, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null inventory provided for GetTooltipInfoFromSlot"));
    // One index on each side of a bag with two slots. Asking for a tooltip is a query, so a bad
    // index is logged and answered with nothing, where adding to such a slot raises an error.
    for (int outside : {-1, 2}) {
        log.Clear();
        EXPECT_FALSE(IC::GetTooltipInfoFromSlot(&inv, outside));
        EXPECT_TRUE(log.Contains(
            "Slot number provided for GetTooltipInfoFromSlot is outside the inventory slots array bounds"));
    }
}

TEST_F(InventoryControllerAddTest, CheckingForItems) {
    Item& potion = MakeItem("Potion", true, 5, 10, true);
    Item& herb = MakeItem("Herb", true, 5);
    // The bag ends up with 2 fresh potions, 4 herbs, 3 worn potions, and 1 fresh potion in a slot
    // that permits adding alone. The totals expected below are sums of these.
    std::vector<Slot> slots = Stacks(potion, {2, 0, 3, 1});
    slots[1] = Slot(&herb, 4);
    slots[3].interative = SlotProtection::Add;
    Inventory& inv = MakeInventory("Bag", slots, InventoryProtection::Add | InventoryProtection::Remove);
    Slot worn = inv[2];
    Slot::SetDurability(worn, 5, false);
    inv[2] = worn;
    const auto anyInv = Kervan::kAllInventoryProtection;
    const auto anySlot = Kervan::kAllSlotProtection;

    struct Case {
        const char* name;
        int minAmount;
        InventoryProtection invOk;
        // The protections are upper limits: a slot counts if it has no flag outside the acceptable
        // ones. With Add as the limit, slot 3 alone qualifies.
        SlotProtection slotOk;
        bool sameSlot, ignoreInstance;
        std::optional<std::vector<int>> slotsToCheck;
        // False means that the call gives no answer at all, as when the inventory's own flags
        // exceed the limit. This differs from an answer that says the item is not there.
        bool answered;
        std::vector<int> withItem;
        // Without an instance the template's fresh state is sought, so slots 0 and 3 give 2 + 1 =
        // 3. Ignoring instances adds the worn stack, 6 in all. When the minimum is not reached,
        // the amount is 0 and the slot list empty; a partial count is not reported.
        int amount;
        bool hasItem;
    };
    const Case cases[] = {
        {"instances must match", 3, anyInv, anySlot, false, false, std::nullopt, true, {0, 3}, 3, true},
        {"not enough of that instance", 4, anyInv, anySlot, false, false, std::nullopt, true, {}, 0, false},
        {"instances ignored", 6, anyInv, anySlot, false, true, std::nullopt, true, {0, 2, 3}, 6, true},
        {"one slot must hold it all", 3, anyInv, anySlot, true, true, std::nullopt, true, {2}, 3, true},
        {"no single slot holds it", 4, anyInv, anySlot, true, true, std::nullopt, true, {}, 0, false},
        {"slot protection outside the acceptable",
         1,
         anyInv,
         SlotProtection::Add,
         false,
         true,
         std::nullopt,
         true,
         {3},
         1,
         true},
        {"inventory protection outside the acceptable",
         1,
         InventoryProtection::Add,
         anySlot,
         false,
         true,
         std::nullopt,
         false,
         {},
         0,
         false},
        {"chosen slots, one beyond the list",
         1,
         anyInv,
         anySlot,
         false,
         true,
         std::vector<int>{3, 9},
         true,
         {3},
         1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        auto answer = IC::CheckItemInInventory(&inv, &potion, c.minAmount, nullptr, c.invOk, c.slotOk, c.sameSlot,
                                               c.ignoreInstance, c.slotsToCheck);
        ASSERT_EQ(answer.has_value(), c.answered);
        if (!answer) continue;
        EXPECT_EQ(answer->inventory.Get(), &inv);
        // The list is returned as requested, including the 9 that lies outside the bag. With no
        // request it names all four slots.
        EXPECT_EQ(answer->slotsChecked, c.slotsToCheck.value_or(std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(answer->slotsWithItem, c.withItem);
        EXPECT_EQ(answer->amount, c.amount);
        EXPECT_EQ(answer->hasItem, c.hasItem);
        EXPECT_EQ(answer->mustBeOnSameSlot, c.sameSlot);
        EXPECT_EQ(answer->checkedItem.Get(), &potion);
    }
    // The log is cleared at the start of each case, so this line is still there because the case
    // with index 9 comes last. A new case must go before it.
    EXPECT_TRUE(
        log.Contains("Provided slot index to check is out of array bounds (index: 9 Array lenght: 4)\n The code "
                     "continued to next index"));

    // Null arguments to this query are logged and give no answer, unlike the adding calls that
    // raise an error.
    EXPECT_FALSE(IC::CheckItemInInventory(nullptr, &potion, 1, nullptr, anyInv, anySlot, false, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null inventory provided for CheckItemInInventory"));
    EXPECT_FALSE(IC::CheckItemInInventory(&inv, nullptr, 1, nullptr, anyInv, anySlot, false, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null item to check provided for CheckItemInInventory"));
}

}  // namespace
}  // namespace inventory_test
