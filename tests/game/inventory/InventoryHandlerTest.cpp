// The broadcaster: which event each type raises, the change event, snapshots, the single
// `current`, subscriptions and catalogue lookups.
#include <gtest/gtest.h>

#include "InventoryFixture.h"

namespace inventory_test {
namespace {

class InventoryHandlerTest : public InventoryTest {};

// A listening component, as the hero panel and drop behaviours are.
struct UseListener : engine::Component {
    // Counts calls, including those that bring a null record.
    int heard = 0;
    void Use(engine::Ref<InventoryHandler>, const H::UseItemEventArgs*) { ++heard; }
};

// Every broadcast below passes all eight records, so only the type can decide which event is
// raised and which record goes with it.
TEST_F(InventoryHandlerTest, EachTypeRaisesItsEventThenTheChangeEvent) {
    Inventory& inv = MakeInventory("Bag", {Slot()});
    Item& potion = MakeItem("Potion", true, 5);
    const H::AddItemEventArgs add(&inv, true, false, &potion, 2, std::nullopt);
    const H::RemoveItemEventArgs remove(&inv, false, 1, &potion, 0);
    const H::SwapItemsEventArgs swap(&inv, 0, 1, &potion, nullptr, std::nullopt);
    const H::SwapItemsTrhuInvEventArgs thru(&inv, &inv, 0, 1, &potion, nullptr, 1);
    const H::UseItemEventArgs use(&inv, &potion, 0);
    const H::DropItemEventArgs drop(&inv, true, 0, &potion, 1, false, {1, 2, 3}, true);
    const H::InitializeInventoryEventArgs init(&inv);
    const H::CraftItemEventArgs craft(&inv, true, Kervan::CraftItemData({&potion}, {1}),
                                      Kervan::CraftItemData::nullData, false, nullptr, nullptr);

    struct Case {
        BroadcastEventType type;
        const char* event;  // nullptr: none
        const H::EventArgs* record;
    };
    // `add` appears twice because picking up reuses the add record. The two interface types raise
    // nothing through this route, and 42 stands for a value outside the listed types, which must
    // be ignored rather than fail.
    const Case cases[] = {
        {BroadcastEventType::None, nullptr, nullptr},
        {BroadcastEventType::AddItem, "OnAddItem", &add},
        {BroadcastEventType::RemoveItem, "OnRemoveItem", &remove},
        {BroadcastEventType::SwapItem, "OnSwapItem", &swap},
        {BroadcastEventType::SwapTrhuInventory, "OnSwapTrhuInventory", &thru},
        {BroadcastEventType::DropItem, "OnDropItem", &drop},
        {BroadcastEventType::PickUpItem, "OnPickUpItem", &add},
        {BroadcastEventType::UseItem, "OnUseItem", &use},
        {BroadcastEventType::InitializeInventory, "OnInitializeInventory", &init},
        {BroadcastEventType::UIToggled, nullptr, nullptr},
        {BroadcastEventType::ItemDragged, nullptr, nullptr},
        {BroadcastEventType::Craft, "OnCraftItem", &craft},
        {static_cast<BroadcastEventType>(42), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Without this, events from the previous row would pile up and the exact comparisons below
        // would fail from the second event on.
        spy.Clear();
        handler->Broadcast(c.type, &add, &remove, &swap, &thru, &use, &drop, &init, &craft);
        if (!c.event) {
            EXPECT_TRUE(spy.heard.empty()) << static_cast<int>(c.type);
            continue;
        }
        // The order matters as well as the content: the specific event comes first, then OnChange.
        EXPECT_EQ(spy.Names(), (std::vector<std::string>{c.event, "OnChange"})) << c.event;
        ASSERT_EQ(spy.changes.size(), 1u);
        // Compares addresses, so an equal copy of the record would not pass.
        EXPECT_EQ(spy.changes[0], c.record) << c.event << ": the change event carries the same record";
        // Looks inside the Spy's copy to show that the crafted item list survives copying and
        // still refers to the same potion. The ASSERT lines guard the dereferences that follow
        // them.
        if (c.type == BroadcastEventType::Craft) {
            ASSERT_TRUE(spy.craft);
            EXPECT_TRUE(spy.craft->pattern);
            ASSERT_TRUE(spy.craft->result.items);
            EXPECT_EQ((*spy.craft->result.items)[0].Get(), &potion);
            EXPECT_FALSE(spy.craft->grid);
        }
    }
}

TEST_F(InventoryHandlerTest, ARecordOfTheWrongKindArrivesAsNoRecord) {
    Inventory& inv = MakeInventory("Bag", {Slot()});
    H::AddItemEventArgs add(&inv, true, false, nullptr, 1, std::nullopt);
    // Records are matched by position, so `add` fills the add place and the remove place stays
    // null. Both OnRemoveItem and OnChange are still raised, each without a record, which means
    // listeners have to check the pointer.
    handler->Broadcast(BroadcastEventType::RemoveItem, &add);
    ASSERT_EQ(spy.heard.size(), 2u);
    EXPECT_EQ(spy.heard[0].event, "OnRemoveItem");
    EXPECT_FALSE(spy.heard[0].hasRecord);
    EXPECT_FALSE(spy.heard[1].hasRecord);
}

TEST_F(InventoryHandlerTest, SnapshotsFollowEveryBroadcastWhenAskedAlsoSilentOnes) {
    Inventory& inv = MakeInventory("Bag", {Slot()});
    // Starts from an empty snapshot, so whatever appears later was written by the broadcast under
    // test.
    InventoryController::inventoryData = {};
    handler->Broadcast(BroadcastEventType::None);
    EXPECT_TRUE(InventoryController::inventoryData.inventories.empty()) << "autoSaveOnChange is off";

    handler->autoSaveOnChange = true;
    // None raises no event, yet the snapshot is taken: saving depends on the flag and not on
    // whether anyone was told.
    handler->Broadcast(BroadcastEventType::None);
    EXPECT_TRUE(spy.heard.empty());
    ASSERT_EQ(InventoryController::inventoryData.inventories.size(), 1u);
    EXPECT_EQ(InventoryController::inventoryData.inventories[0].Get(), &inv);

    // Emptied again while `autoSaveOnChange` is still on; otherwise the entry from the previous
    // step would hide whether the interface event wrote one.
    InventoryController::inventoryData = {};
    handler->BroadcastUIEvent(BroadcastEventType::UIToggled);
    EXPECT_TRUE(InventoryController::inventoryData.inventories.empty()) << "interface events take no snapshot";
}

TEST_F(InventoryHandlerTest, InterfaceEventsOnlyThroughBroadcastUIEvent) {
    Inventory& inv = MakeInventory("Bag", {Slot()});
    // Broadcast stays silent for these two types; the same types do raise events in the table
    // below.
    handler->Broadcast(BroadcastEventType::ItemDragged);
    handler->Broadcast(BroadcastEventType::UIToggled);
    EXPECT_TRUE(spy.heard.empty());

    const H::OnToggleInventoryEventArgs toggle(&inv, true);
    const H::OnDragItemEventArgs drag(&inv, {1, 2, 0}, nullptr);
    const H::OnDropItemUIEventArgs drop(&inv, 2, {0, 0, 0}, nullptr);
    struct Case {
        BroadcastEventType type;
        std::vector<std::string> heard;
    };
    // DropItem is the type both routes accept: here it raises OnDropItemUI, while Broadcast raises
    // OnDropItem. No row expects OnChange, so interface events do not count as inventory changes.
    const Case cases[] = {
        {BroadcastEventType::ItemDragged, {"OnDragItem"}},
        {BroadcastEventType::UIToggled, {"OnToggleInventory"}},
        {BroadcastEventType::DropItem, {"OnDropItemUI"}},
        {BroadcastEventType::AddItem, {}},
        {BroadcastEventType::None, {}},
    };
    for (const auto& c : cases) {
        spy.Clear();
        handler->BroadcastUIEvent(c.type, &toggle, &drag, &drop);
        EXPECT_EQ(spy.Names(), c.heard) << static_cast<int>(c.type);
    }
}

TEST_F(InventoryHandlerTest, TheFirstBroadcasterStaysCurrent) {
    EXPECT_EQ(InventoryHandler::current.Get(), handler);
    // Enabled while the first is alive, so it must leave `current` alone, both at once and after a
    // frame has passed.
    auto& second = scene.CreateObject("Second").AddComponent<InventoryHandler>();
    Frames(1);
    EXPECT_EQ(InventoryHandler::current.Get(), handler);

    // Once the first is gone, the next one to be enabled takes over.
    engine::Destroy(handler->gameObject());
    // Destruction takes effect once a frame has run. From here on `handler` points to a component
    // that is gone and must not be used.
    Frames(1);
    // The reference reads as empty by itself, and the second broadcaster does not step in merely
    // because the place is free.
    EXPECT_FALSE(InventoryHandler::current);
    // Switching the object off and on enables the component again, and that is when it claims the
    // empty `current`.
    second.gameObject().SetActive(false);
    second.gameObject().SetActive(true);
    EXPECT_EQ(InventoryHandler::current.Get(), &second);
}

TEST_F(InventoryHandlerTest, ADestroyedListenerIsNoLongerCalled) {
    Inventory& inv = MakeInventory("Bag", {Slot()});
    auto& listener = scene.CreateObject("Panel").AddComponent<UseListener>();
    // Kept to see whether the listener still exists, because the plain reference cannot be asked
    // once the object is destroyed.
    engine::Ref<UseListener> ref(&listener);
    handler->OnUseItem.Connect(&listener, &UseListener::Use);
    H::UseItemEventArgs use(&inv, nullptr, 0);
    // The use record is the fifth after the type, hence the four nulls before it.
    handler->Broadcast(BroadcastEventType::UseItem, nullptr, nullptr, nullptr, nullptr, &use);
    EXPECT_EQ(listener.heard, 1);

    // Disconnecting takes only the listener's address, not the method. The count staying at 1
    // after the next broadcast shows the call no longer arrives.
    handler->OnUseItem.Disconnect(&listener);
    handler->Broadcast(BroadcastEventType::UseItem, nullptr, nullptr, nullptr, nullptr, &use);
    EXPECT_EQ(listener.heard, 1);

    // Connected again so that destruction, not Disconnect, is what ends the subscription this
    // time.
    handler->OnUseItem.Connect(&listener, &UseListener::Use);
    engine::Destroy(listener.gameObject());
    Frames(1);
    // Confirms the listener is really gone before broadcasting; `listener` must not be read after
    // this, so the check below uses the subscription count instead.
    ASSERT_FALSE(ref);
    handler->Broadcast(BroadcastEventType::UseItem, nullptr, nullptr, nullptr, nullptr, &use);
    EXPECT_EQ(handler->OnUseItem.Count(), 1u) << "only the spy is left";
}

TEST_F(InventoryHandlerTest, CatalogueLookups) {
    Item& sword = MakeItem("Sword", false);
    Item& axe = MakeItem("Axe", false);
    Item& armor = MakeItem("Mail", false);
    sword.id = 3;
    axe.id = 4;
    ItemGroup& weapons = MakeGroup("Weapons", {&sword, &axe}, 7);
    ItemGroup& armors = MakeGroup("Armors", {&armor}, 2);
    ItemGroup& weapons2 = MakeGroup("Weapons", {&axe}, 7);
    // The order carries the test: positions 0, 1 and 2 hold ids 7, 2 and 7, and the first and last
    // groups also share a name. Lookups by name or id must return the first match, `weapons`.
    handler->itemAssets = {&weapons, &armors, &weapons2};

    EXPECT_EQ(handler->GetItemAssetAtIndex(1).Get(), &armors);
    // Position 3 is one past the end of three groups and throws, whereas an unknown name or id
    // gives an empty reference.
    EXPECT_THROW(handler->GetItemAssetAtIndex(3), std::out_of_range);
    EXPECT_EQ(handler->GetItemAssetWithName("Weapons").Get(), &weapons);
    EXPECT_FALSE(handler->GetItemAssetWithName("Rings"));
    EXPECT_EQ(handler->GetItemAssetWithID(7).Get(), &weapons);
    // The first number is a group id and the second an item id: 7 finds `weapons`, 4 finds the axe
    // in it. A miss on either one gives an empty result.
    EXPECT_EQ(handler->GetItemById(7, 4).Get(), &axe);
    EXPECT_FALSE(handler->GetItemById(9, 4));
    EXPECT_FALSE(handler->GetItemById(7, 9));
    // Here the first number is a position in the list and the second still an item id.
    EXPECT_EQ(handler->GetItemByIdWithIndex(0, 3).Get(), &sword);
    // Both numbers are positions: group 0 holds the sword at 0 and the axe at 1, so 2 is past its
    // end and throws.
    EXPECT_EQ(handler->GetItem(0, 1).Get(), &axe);
    EXPECT_THROW(handler->GetItem(0, 2), std::out_of_range);
    // Takes a group id, then a position. Id 2 is `armors`, giving the mail; read as a position, 2
    // would be `weapons2` and give the axe.
    EXPECT_EQ(handler->GetItemInIndex(2, 0).Get(), &armor);
    EXPECT_FALSE(handler->GetItemInIndex(5, 0));
    EXPECT_EQ(handler->GetItemWithName(7, "Axe").Get(), &axe);
    EXPECT_EQ(handler->GetItemWithName("Armors", "Mail").Get(), &armor);
    // The sword exists, but in another group, so the search must not go beyond the named one.
    EXPECT_FALSE(handler->GetItemWithName("Armors", "Sword"));

    // The groups keep their places and the ids are sorted across them: 7, 2, 7 becomes 2, 7, 7. A
    // group's id can therefore change, and `weapons` now answers to 2 instead of 7.
    handler->OrderItemsAssetById();
    EXPECT_EQ(handler->itemAssets[0].Get(), &weapons);
    EXPECT_EQ(weapons.id, 2);
    EXPECT_EQ(armors.id, 7);
    EXPECT_EQ(weapons2.id, 7);
}

}  // namespace
}  // namespace inventory_test
