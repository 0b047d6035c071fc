// Inventory start-up: live values from the configuration, seeds, registration and the start-up
// event.
#include <gtest/gtest.h>

#include "InventoryFixture.h"

namespace inventory_test {
namespace {

using Kervan::ArgumentNullError;
using Kervan::Seed;

// The fixture's spy records the events sent and its log records the messages, so these tests check
// start-up by what was announced as well as by the inventory's state.
class InventoryStartupTest : public InventoryTest {};

TEST_F(InventoryStartupTest, EnablingMakesTheLiveHalfRegistersAndReports) {
    Item& potion = MakeItem("Potion", true, 5);
    Inventory bag;
    bag.SetName("Bag");
    bag.inventorySlots = Stacks(potion, {2, 0});
    bag._id = 4;
    bag._key = "bag";
    bag._interactiable = InventoryProtection::Add | InventoryProtection::Remove;
    // OnEnable is called by hand because this inventory is a plain local object. The underscore
    // fields have to be set before it, since this call turns them into the live id, key and
    // interactiable.
    bag.OnEnable();

    EXPECT_TRUE(bag.HasInitialized());
    // The count comes from the two configured stacks: the second is empty (amount 0) but still
    // counts as a slot.
    EXPECT_EQ(bag.SlotAmount(), 2);
    EXPECT_EQ(bag[0].amount, 2);
    EXPECT_EQ(bag.id, 4);
    EXPECT_EQ(bag.key, "bag");
    // Add and Remove together are worth 4 + 8 = 12, so the live flags equal the configured ones
    // with nothing added.
    EXPECT_EQ(Kervan::Bits(bag.interactiable), 12u);
    ASSERT_EQ(InventoryController::inventories.size(), 1u);
    EXPECT_EQ(InventoryController::inventories[0].Get(), &bag);

    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnInitializeInventory", "OnChange"}));
    ASSERT_TRUE(spy.init);
    EXPECT_EQ(spy.init->inventory.Get(), &bag);

    // Live slots are copies: changing them leaves the configuration alone.
    bag[0].amount = 5;
    EXPECT_EQ(bag.inventorySlots[0].amount, 2);
}

TEST_F(InventoryStartupTest, AnEmptyKeyTakesTheObjectName) {
    Inventory hero;
    hero.SetName("Hero1");
    hero.OnEnable();
    EXPECT_EQ(hero.key, "Hero1");
    // The name is also written back to _key, so the configured and the live key agree afterwards.
    EXPECT_EQ(hero._key, "Hero1");
}

TEST_F(InventoryStartupTest, SecondInitializeReturnsAtOnceAndSendsNothing) {
    Inventory& inv = MakeInventory("Bag", {Slot(), Slot()});
    // MakeInventory hands back an inventory that is already initialized, which is why this call
    // can only return the same object.
    Inventory& again = inv.Initialize(true, BroadcastEventType::InitializeInventory);
    EXPECT_EQ(&again, &inv);
    EXPECT_TRUE(spy.heard.empty());
    EXPECT_EQ(InventoryController::inventories.size(), 1u);

    // Enabled again (a content reload): set up afresh, reported, but registered once.
    inv.OnEnable();
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnInitializeInventory", "OnChange"}));
    EXPECT_EQ(InventoryController::inventories.size(), 1u);
}

TEST_F(InventoryStartupTest, InitializeUsesTheCallersEventType) {
    Inventory inv;
    // SetValues makes the live half on its own. Initialize then marks the inventory as
    // initialized, and the None event type keeps both start-up events from being sent.
    inv.SetValues();
    inv.Initialize(false, BroadcastEventType::None);
    EXPECT_TRUE(inv.HasInitialized());
    EXPECT_TRUE(spy.heard.empty());
}

TEST_F(InventoryStartupTest, TheFirstSeedIsLoadedAtStartUp) {
    Item& potion = MakeItem("Potion", true, 5);
    Seed seed;
    seed.seedSlots = Stacks(potion, {1, 2, 3});
    Inventory inv;
    inv.inventorySlots = Stacks(potion, {5});
    inv.seeds = {&seed};
    inv.OnEnable();
    // A seed replaces the whole slot list, its length included: one configured slot of 5 becomes
    // three slots of 1, 2 and 3.
    EXPECT_EQ(Amounts(inv), (std::vector<int>{1, 2, 3}));

    // With one seed the only valid index is 0, so 1 lies just past the end and -1 before the
    // start. After the push index 1 exists but holds null, which is refused too. A refused load
    // leaves the slots as they were.
    EXPECT_FALSE(inv.LoadSeed(1));
    EXPECT_FALSE(inv.LoadSeed(-1));
    inv.seeds.push_back(nullptr);
    EXPECT_FALSE(inv.LoadSeed(1));
    EXPECT_EQ(Amounts(inv), (std::vector<int>{1, 2, 3}));

    Inventory unseeded;
    unseeded.inventorySlots = Stacks(potion, {5});
    unseeded.seeds = {&seed};
    unseeded.SetValues();
    // Started by hand with false instead of through OnEnable, the inventory keeps its configured 5
    // although a seed is present.
    unseeded.Initialize(false, BroadcastEventType::None);
    EXPECT_EQ(Amounts(unseeded), (std::vector<int>{5}));
}

TEST_F(InventoryStartupTest, LiveSlotsWearInstancesOfTheirOwn) {
    Item& sword = MakeItem("Sword", false, 1, 10, true);
    struct Case {
        const char* name;
        bool seeded;  // else both inventories are configured with the same list
    };
    for (const Case c : {Case{"configured list", false}, Case{"seed", true}}) {
        SCOPED_TRACE(c.name);
        Seed seed;
        seed.seedSlots = Stacks(sword, {1});
        const std::vector<Slot> configured = Stacks(sword, {1});
        Inventory first, second;
        // Both inventories start from the same list or the same seed, so an item instance shared
        // between them would show the wear on both sides.
        for (Inventory* inv : {&first, &second}) {
            if (c.seeded)
                inv->seeds = {&seed};
            else
                inv->inventorySlots = configured;
            inv->OnEnable();
        }
        ASSERT_TRUE(Slot::SetDurability(first[0], 4, false));
        EXPECT_EQ(first[0].durability(), 4);
        EXPECT_EQ(second[0].durability(), 10) << "the other inventory's sword is not worn";
        EXPECT_EQ(configured[0].durability(), 10) << "nor the configured one";
        EXPECT_EQ(seed.seedSlots[0].durability(), 10) << "nor the seed's";
        EXPECT_EQ(first[0].ItemInstance()->name(), "Sword(Instance)");
        EXPECT_NE(first[0].ItemInstance(), second[0].ItemInstance());
    }
}

TEST_F(InventoryStartupTest, WithoutABroadcasterStartUpIsSilentButRegisters) {
    engine::Destroy(handler->gameObject());
    // The destroyed handler is gone only after a frame, so current is read after it.
    Frames(1);
    ASSERT_FALSE(InventoryHandler::current);
    Inventory inv;
    inv.OnEnable();
    EXPECT_TRUE(inv.HasInitialized());
    EXPECT_EQ(InventoryController::inventories.size(), 1u);
}

TEST_F(InventoryStartupTest, InitializingNoInventoryIsAProgrammingError) {
    // A try block is used instead of EXPECT_THROW because the parameter name and the text of the
    // error are checked as well.
    try {
        Inventory::Initialize(nullptr, true, BroadcastEventType::InitializeInventory);
        FAIL() << "no error";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.paramName, "inv");
        EXPECT_STREQ(e.what(), "Null inventory provided");
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null inventory provided for Initialize"));
}

TEST_F(InventoryStartupTest, SlotsOutsideTheListAreRangeErrors) {
    Inventory& inv = MakeInventory("Bag", {Slot(), Slot()});
    // Two slots allow the indices 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(inv[2], std::out_of_range);
    EXPECT_THROW(inv[-1], std::out_of_range);
    // The saved data has one entry for the single registered inventory, so index 1 is already out
    // of range.
    Kervan::InventoryData data = InventoryController::SaveInventoryData();
    EXPECT_EQ(data[0].Get(), &inv);
    EXPECT_THROW(data[1], std::out_of_range);
}

}  // namespace
}  // namespace inventory_test
