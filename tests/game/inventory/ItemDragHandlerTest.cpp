/*
 * Drags stacks between inventory views with a simulated pointer and checks where the items end up
 * and which event announces the move. A press followed by moves starts the drag, the floating copy
 * follows the pointer, and the release decides the outcome: another view's slot, a slot in the
 * same view, or a drop into the world. The primary button takes the whole stack and the secondary
 * one takes half. Views need a frame to start before they are dragged on, and the spy is cleared
 * after set-up where a test reads the event list.
 */
#include <gtest/gtest.h>

#include "InventoryUIFixture.h"
#include "engine/ui/PointerDrag.h"
#include "game/inventory/ItemDropHandler.h"

namespace inventory_test {
namespace {

class ItemDragHandlerTest : public InventoryUITest {
   protected:
    ItemDragHandlerTest() {
        potion = &MakeItem("Potion", true, 10);
        potion->showAmount = true;
        potion->sprite = "items/potion";
    }
    Item* potion = nullptr;
};

TEST_F(ItemDragHandlerTest, PartOfAStackDraggedWithTheSecondaryButtonMovesOntoAnotherInventorysSlot) {
    // Half of 5 is 2.5 and rounds to 2, half of 3 is 1.5 and also rounds to 2, and 6 gives 3. Half
    // of 1 is 0.5, which is below 1, so nothing moves.
    struct Case {
        int stack;
        int moved;           // half, to the nearest even number on a tie; nothing when half is below 1
        const char* during;  // what the native slot reads while the drag runs
    } cases[] = {{5, 2, "3"}, {3, 2, "1"}, {6, 3, "3"}, {1, 0, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stack);
        InventoryController::inventoriesUI.clear();
        Inventory& bag = MakeInventory("Bag", Stacks(*potion, {c.stack, 0}));
        Inventory& chest = MakeInventory("Chest", Stacks(*potion, {0, 0, 0}));
        View from = MakeView("BagView", bag, {100, 100}, 2);
        View to = MakeView("ChestView", chest, {100, 500}, 3);
        Frames(1);
        spy.Clear();

        Press(from.Slot(0), 1);
        // This point lies between the two rows. The drag is under way but undecided, and the slot
        // already shows what would stay behind.
        MoveTo({300, 300});
        EXPECT_EQ(from.Count(0).text, c.during);
        MoveTo(to.Slot(1));
        Release(to.Slot(1), 1);
        EXPECT_EQ(Amounts(bag), (std::vector<int>{c.stack - c.moved, 0}));
        EXPECT_EQ(Amounts(chest), (std::vector<int>{0, c.moved, 0}));
        // A drag of nothing must also be silent, so the single potion sends no move event.
        if (c.moved > 0) {
            ASSERT_TRUE(spy.swapThru);
            EXPECT_EQ(spy.swapThru->nativeInv.Get(), &bag);
            EXPECT_EQ(spy.swapThru->targetInv.Get(), &chest);
            EXPECT_EQ(spy.swapThru->nativeSlot, 0);
            EXPECT_EQ(spy.swapThru->targetSlot, 1);
            EXPECT_EQ(spy.swapThru->amount, c.moved);
        } else {
            EXPECT_FALSE(spy.swapThru);
        }
        EXPECT_FALSE(from.ui->dragSlot()->gameObject().activeSelf());  // the copy goes with the drag
        // The count is painted from the live slots, so it takes a frame to show the result. An
        // emptied slot shows no text instead of 0.
        Frames(1);
        EXPECT_EQ(from.Count(0).text, c.stack - c.moved > 0 ? std::to_string(c.stack - c.moved) : "");
        // The next case builds its rows at the same pixels, so these have to be gone before it
        // starts.
        Destroy(*from.area);
        Destroy(*to.area);
        Frames(1);
    }
}

TEST_F(ItemDragHandlerTest, TheFloatingCopyFollowsThePointerAndADragIsAnnounced) {
    Inventory& bag = MakeInventory("Bag", Stacks(*potion, {4, 0, 0}));
    View view = MakeView("BagView", bag, {100, 100}, 3);
    Frames(1);
    DragSlot* drag = view.ui->dragSlot();
    ASSERT_TRUE(drag);
    spy.Clear();
    Press(view.Slot(0));
    MoveTo({400, 400});
    auto placed = engine::FindUiPlacement(drag->gameObject());
    ASSERT_TRUE(placed);
    // The copy is centred on the pointer and keeps the size of a slot.
    EXPECT_EQ(placed->ScreenCenter(), (Vec2{400, 400}));
    EXPECT_EQ(placed->rect.size, (Vec2{SlotSize, SlotSize}));
    EXPECT_EQ(drag->GetAmount(), 4);
    EXPECT_EQ(drag->GetSlotNumber(), 0);
    EXPECT_EQ(drag->GetItem().Get(), potion);
    auto copyIcon = drag->gameObject().transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(copyIcon->sprite, "items/potion");
    EXPECT_EQ(drag->gameObject().transform().Find("Count")->gameObject().GetComponent<engine::Label>()->text, "4");
    // The whole stack is on the move: its slot reads as empty meanwhile.
    EXPECT_EQ(view.Icon(0).color.a, 0);
    EXPECT_EQ(view.Count(0).text, "");
    EXPECT_TRUE(view.ui->isDraging);
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnDragItem"}));  // once per move, never to OnChange
    Release({400, 400});
    EXPECT_FALSE(view.ui->isDraging);
}

TEST_F(ItemDragHandlerTest, ReleasedInItsOwnAreaTheStackGoesToTheNearestSlot) {
    Inventory& bag = MakeInventory("Bag", Stacks(*potion, {4, 0, 3}));
    View view = MakeView("BagView", bag, {100, 100}, 3);
    Frames(1);
    spy.Clear();
    // The centre of slot 1 is at (260, 150), so the release is at (280, 140). That is about 22
    // pixels from it and about 90 from the centre of slot 2, so slot 1 wins.
    DragAndDrop(view.Slot(0), view.Slot(1) + Vec2{20, -10});
    EXPECT_EQ(Amounts(bag), (std::vector<int>{0, 4, 3}));
    ASSERT_TRUE(spy.swap);
    EXPECT_EQ(spy.swap->nativeSlot, 0);
    EXPECT_EQ(spy.swap->targetSlot, 1);
    // A move within one inventory is announced as a swap, not as a move between inventories.
    EXPECT_FALSE(spy.swapThru);

    // Half of 4 onto a stack of 3 of the same item.
    DragAndDrop(view.Slot(1), view.Slot(2), 1);
    EXPECT_EQ(Amounts(bag), (std::vector<int>{0, 2, 5}));

    // A plain press and release is no drag: a stale decision of the last drag does nothing.
    Press(view.Slot(2));
    Release(view.Slot(2));
    EXPECT_EQ(Amounts(bag), (std::vector<int>{0, 2, 5}));
}

TEST_F(ItemDragHandlerTest, OutsideEveryAreaTheStackIsDroppedOnlyWhereTheInventoryAllowsDrops) {
    struct Case {
        InventoryProtection protection;
        bool dropped;
    } cases[] = {
        {Kervan::kAllInventoryProtection, true},
        {InventoryProtection::Drop | InventoryProtection::Remove | InventoryProtection::SlotToSlot, true},
        {InventoryProtection::Add | InventoryProtection::Remove | InventoryProtection::Use, false},  // 28
    };
    for (const auto& c : cases) {
        InventoryController::inventoriesUI.clear();
        Inventory& bag = MakeInventory("Bag", Stacks(*potion, {4}), c.protection);
        View view = MakeView("BagView", bag, {100, 100}, 1);
        Frames(1);
        spy.Clear();
        // The row covers x from 100 to 210 and y from 100 to 200, so this release is far outside
        // it.
        DragAndDrop(view.Slot(0), {800, 800});
        // The third case lacks the Drop flag, and its value is 4 + 8 + 16 = 28. The second shows
        // that Add and Use are not needed for a drop.
        EXPECT_EQ(spy.drop.has_value(), c.dropped) << static_cast<int>(c.protection);
        if (spy.drop) {
            EXPECT_EQ(spy.drop->slot, 0);
            EXPECT_EQ(spy.drop->amount, 4);
            EXPECT_TRUE(spy.drop->droppedByUI);
            EXPECT_TRUE(spy.drop->takenFromSpecificSlot);
            EXPECT_EQ(spy.drop->positionDropped, (engine::Vec3{800, 800, 0}));  // no camera: the screen point
        }
        EXPECT_EQ(Amounts(bag), (std::vector<int>{4}));  // taking them out is a drop behaviour's business
        Destroy(*view.area);
        Frames(1);
    }
}

TEST_F(ItemDragHandlerTest, AViewHiddenAndShownAgainStillTakesDropsAndAHiddenOneTakesNone) {
    Inventory& bag = MakeInventory("Bag", Stacks(*potion, {4}));
    Inventory& chest = MakeInventory("Chest", Stacks(*potion, {0, 0}));
    View from = MakeView("BagView", bag, {100, 100}, 1);
    View to = MakeView("ChestView", chest, {100, 500}, 2);
    Frames(1);

    to.area->SetActive(false);
    Frames(1);
    // The pointer is released where the hidden row would be. The bag keeps its 4 potions because a
    // drop only sends an event, so the second drag below again takes half of 4, which is 2.
    DragAndDrop(from.Slot(0), to.Slot(0), 1);
    EXPECT_EQ(Amounts(chest), (std::vector<int>{0, 0}));
    EXPECT_TRUE(spy.drop);  // nothing shown there: it fell into the world

    to.area->SetActive(true);
    Frames(1);
    DragAndDrop(from.Slot(0), to.Slot(0), 1);
    EXPECT_EQ(Amounts(chest), (std::vector<int>{2, 0}));
    EXPECT_EQ(Amounts(bag), (std::vector<int>{2}));
}

TEST_F(ItemDragHandlerTest, TheDropRunsOnceEvenThoughItIsHeardOnTheDropAndAtTheEnd) {
    Inventory& bag = MakeInventory("Bag", Stacks(*potion, {6}));
    Inventory& chest = MakeInventory("Chest", Stacks(*potion, {0}));
    View from = MakeView("BagView", bag, {100, 100}, 1);
    View to = MakeView("ChestView", chest, {100, 500}, 1);
    Frames(1);
    EXPECT_TRUE(canvasObject->GetComponent<Kervan::ItemDropHandler>());
    int moves = 0;
    // The test counts the moves itself, because a second one has to show up as a number and not
    // just replace the first.
    auto c = handler->OnSwapTrhuInventory.Connect(
        [&](engine::Ref<InventoryHandler>, const H::SwapItemsTrhuInvEventArgs*) { ++moves; });
    DragAndDrop(from.Slot(0), to.Slot(0), 1);
    EXPECT_EQ(moves, 1);
    // Half of 6 is 3. A second run of the same move would put more than 3 into the chest.
    EXPECT_EQ(Amounts(chest), (std::vector<int>{3}));
    // The listener refers to the local counter, while the handler belongs to the fixture and
    // outlives this body, so it is disconnected before the counter goes.
    c.Disconnect();
}

}  // namespace
}  // namespace inventory_test
