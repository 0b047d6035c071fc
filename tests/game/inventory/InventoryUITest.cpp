/*
 * Runs inventory views on a canvas frame by frame and checks what they paint, which components
 * they put on their slots and which events a tap or a key press sends. A test builds a live
 * inventory, points a view at it and then runs a frame, because the view sets itself up only when
 * it starts. From then on the view reads the live slots again as frames pass, so a change made
 * through the controller shows up after the next frame. Settings such as showAmount or useOnClick
 * may be changed between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "InventoryUIFixture.h"
#include "game/inventory/ItemDragHandler.h"
#include "game/inventory/ItemDropHandler.h"
#include "game/inventory/Tooltip.h"

namespace inventory_test {
namespace {

// The two items cover both ways of showing a stack: the potion stacks to 10 and shows its count,
// while the sword does not stack and shows none.
class InventoryUIViewTest : public InventoryUITest {
   protected:
    InventoryUIViewTest() {
        potion = &MakeItem("Potion", true, 10);
        potion->showAmount = true;
        potion->sprite = "items/potion";
        sword = &MakeItem("Sword", false);
        sword->sprite = "items/sword";
    }
    Item* potion = nullptr;
    Item* sword = nullptr;
};

TEST_F(InventoryUIViewTest, SetUpMakesTheDragCopyAndEquipsThePicturesOfThePlacedSlots) {
    Inventory& bag = MakeInventory("Bag", Stacks(*potion, {1, 0}));
    View view = MakeView("BagView", bag, {100, 100}, 2);
    EXPECT_TRUE(InventoryController::inventoriesUI.empty());  // nothing before the start
    Frames(1);

    DragSlot* drag = view.ui->dragSlot();
    ASSERT_TRUE(drag);
    GameObject& copy = drag->gameObject();
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test.
    // What follows the last underscore is left open.
    EXPECT_EQ(copy.name().rfind("DRAGITEMOBJ_BagView_", 0), 0u) << copy.name();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), &canvasObject->transform());
    EXPECT_NE(view.ui->dragObj.Get(), dragTemplate);  // the view's own copy from now on
    EXPECT_EQ(InventoryController::inventoriesUI.size(), 1u);
    // The view puts the drop handler on the canvas object, not on its own row, so releases outside
    // the row can be heard as well.
    EXPECT_TRUE(canvasObject->GetComponent<Kervan::ItemDropHandler>());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(view.slots[i]->name(), std::to_string(i));
        GameObject& icon = view.slots[i]->transform().Find("Icon")->gameObject();
        auto handler = icon.GetComponent<Kervan::ItemDragHandler>();
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler->invUI.Get(), view.ui);
        EXPECT_EQ(handler->canvas.Get(), canvas);
        EXPECT_EQ(handler->ParentSlotNumber(), i);
        auto tooltip = icon.GetComponent<Kervan::Tooltip>();
        ASSERT_TRUE(tooltip);
        EXPECT_EQ(tooltip->slot, i);
        // The text child has no picture: it gets neither.
        EXPECT_FALSE(view.slots[i]->transform().Find("Count")->gameObject().GetComponent<Kervan::ItemDragHandler>());
    }
    // Hiding the view takes it off the controller's list at once, with no frame in between.
    view.area->SetActive(false);
    EXPECT_TRUE(InventoryController::inventoriesUI.empty());
}

TEST_F(InventoryUIViewTest, EverySlotShowsTheLiveSlotEachFrame) {
    Inventory& bag = MakeInventory("Bag", {Slot(potion, 4), Slot(sword, 1), Slot()});
    View view = MakeView("BagView", bag, {100, 100}, 3);
    Frames(1);
    EXPECT_EQ(view.Icon(0).sprite, "items/potion");
    EXPECT_EQ(view.Icon(0).color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(view.Count(0).text, "4");
    EXPECT_EQ(view.Icon(1).sprite, "items/sword");
    EXPECT_EQ(view.Count(1).text, "");  // a sword shows no count
    EXPECT_EQ(view.Icon(2).sprite, "");
    // An empty slot keeps its picture object active and hides it with an alpha of 0.
    EXPECT_EQ(view.Icon(2).color.a, 0);

    InventoryController::AddItem(&bag, potion, 3);
    // The None event type does not matter to the view: it reads the slots themselves, so the
    // emptied slot is cleared in the next frame all the same.
    InventoryController::RemoveItemInSlot(&bag, 1, 1, true, nullptr, BroadcastEventType::None);
    Frames(1);
    EXPECT_EQ(view.Count(0).text, "7");
    EXPECT_EQ(view.Icon(1).sprite, "");
    EXPECT_EQ(view.Icon(1).color.a, 0);

    // The view's own switch overrides the item's: the potion still asks for its count, but the
    // text goes blank.
    view.ui->showAmount = false;
    Frames(1);
    EXPECT_EQ(view.Count(0).text, "");
}

TEST_F(InventoryUIViewTest, ATapUsesTheItemThroughTheSlotsOnlyHandler) {
    Inventory& bag = MakeInventory("Bag", {Slot(sword, 1), Slot()});
    View view = MakeView("BagView", bag, {100, 100}, 2);
    int strays = 0;
    // This listener is added before the view starts. Set-up clears the button and adds its own
    // handler, so one listener remains and strays stays 0.
    view.Button(0).onClick.AddListener([&] { ++strays; });
    Frames(1);
    EXPECT_EQ(view.Button(0).onClick.ListenerCount(), 1u);

    spy.Clear();
    view.Button(0).Click();
    EXPECT_EQ(strays, 0);
    EXPECT_FALSE(spy.use);  // tapping uses only with useOnClick

    view.ui->useOnClick = true;
    Frames(5);
    EXPECT_EQ(view.Button(0).onClick.ListenerCount(), 1u);  // kept, not added again every frame
    view.Button(0).Click();
    // The item's own use and the operation's own event: listeners hear the use twice.
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnUseItem", "OnChange", "OnUseItem", "OnChange"}));
    ASSERT_TRUE(spy.use);
    EXPECT_EQ(spy.use->slot, 0);
    EXPECT_EQ(spy.use->item.Get(), sword);
    spy.Clear();
    // useOnClick is still on here, so the silence comes from the empty slot and not from the
    // setting.
    view.Button(1).Click();  // an empty slot has nothing to use
    EXPECT_TRUE(spy.heard.empty());
}

TEST_F(InventoryUIViewTest, TheDurabilityPictureIsTheNearestThresholdAtOrAboveTheDurability) {
    Item& blade = MakeItem("Blade", false, 1, 100, true);
    blade.durabilityImages({{"worn", "blade/10", 10}, {"used", "blade/50", 50}, {"new", "blade/100", 100}});
    struct Case {
        int durability;
        const char* sprite;
    } cases[] = {{40, "blade/50"},   {50, "blade/50"}, {51, "blade/100"}, {5, "blade/10"},
                 {100, "blade/100"}, {0, "blade/10"},  {150, "blade/10"}};  // past every threshold: the first picture
    // For 40 the thresholds at or above are 50 and 100, and 50 is nearer. An exact 50 still picks
    // 50, 51 moves up to 100, and 0 gets the lowest one, 10. For 150 no threshold is left, so the
    // first picture in the list is used.
    for (const auto& c : cases) EXPECT_EQ(InventoryUI::GetNearestSprite(blade, c.durability), c.sprite) << c.durability;

    Inventory& bag = MakeInventory("Bag", {Slot(&blade, 1, 40)});
    View view = MakeView("BagView", bag, {100, 100}, 1);
    Frames(1);
    EXPECT_EQ(view.Icon(0).sprite, "blade/50");
    // This overload finds the item through the inventory: 40 is the durability and 0 the slot.
    EXPECT_EQ(InventoryUI::GetNearestSprite(bag, 40, 0), "blade/50");
}

TEST_F(InventoryUIViewTest, SlotsMadeFromATemplateAreNamedEquippedAndShown) {
    GameObject& slotTemplate = templates->CreateObject("SlotTemplate");
    Rect(slotTemplate, {0, 0}, {SlotSize, SlotSize});
    // The template is scaled by 2 on purpose, so the check for a scale of 1 below proves that the
    // made slots have their scale reset.
    slotTemplate.transform().SetLocalScale({2, 2, 1});
    GameObject& icon = templates->CreateObject("Icon", &slotTemplate.transform());
    Fill(icon).AddComponent<engine::Image>();
    GameObject& grid = scene.CreateObject("Grid", &canvasObject->transform());
    Rect(grid, {0, 0}, {500, 200});

    Inventory& bag = MakeInventory("Bag", {Slot(potion, 2), Slot(), Slot(sword, 1)});
    GameObject& viewObject = scene.CreateObject("BagView", &canvasObject->transform());
    auto& view = viewObject.AddComponent<InventoryUI>();
    view.generateUIFromSlotTemplate = true;
    view.slotTemplate = &slotTemplate;
    view.generatedUIParent = &grid;
    view.canvas = canvas;
    view.dragObj = dragTemplate;
    view.inv = &bag;
    Frames(1);
    // The view was given no slots of its own, so these three were made at start, one for each live
    // slot of the inventory. The loop below indexes them, hence the ASSERT.
    ASSERT_EQ(view.slots.size(), 3u);
    EXPECT_TRUE(view.hasGenerated);
    for (int i = 0; i < 3; ++i) {
        GameObject& made = *view.slots[i];
        EXPECT_EQ(made.name(), std::to_string(i));
        EXPECT_EQ(made.transform().parent(), &grid.transform());
        EXPECT_EQ(made.transform().localScale(), (engine::Vec3{1, 1, 1}));
        auto tooltip = made.transform().Find("Icon")->gameObject().GetComponent<Kervan::Tooltip>();
        ASSERT_TRUE(tooltip);
        EXPECT_EQ(tooltip->slot, i);
        EXPECT_EQ(made.transform().Find("Icon")->gameObject().GetComponent<Kervan::ItemDragHandler>()->invUI.Get(),
                  &view);
    }
    Frames(1);
    EXPECT_EQ(view.slots[2]->transform().Find("Icon")->gameObject().GetComponent<engine::Image>()->sprite,
              "items/sword");
    Frames(3);
    EXPECT_EQ(grid.transform().childCount(), 3);  // made once
}

TEST_F(InventoryUIViewTest, TheToggleKeyShowsAndHidesTheViewAndAClosingCraftingViewDropsItsGrid) {
    // With a grid of 2 x 1, slots 0 and 1 are the crafting cells and slot 3 is the product. Slot 2
    // is neither, but closing the view empties it too.
    Inventory& grid = MakeInventory("Grid", {Slot(potion, 2), Slot(), Slot(sword, 1), Slot()});
    View view = MakeView("CraftView", grid, {100, 100}, 4);
    GameObject& window = scene.CreateObject("Window", &canvasObject->transform());
    view.ui->hideInventory = true;
    view.ui->toggleKey = engine::Key::I;
    // The window is a separate object, so hiding it leaves the view itself active and able to hear
    // the key that shows it again.
    view.ui->togglableObject = &window;
    view.ui->isCraftInventory = true;
    view.ui->gridSize = {2, 1};
    view.ui->productSlotsIndex = {3};
    view.ui->dropOnCloseCrafting = true;
    view.ui->dropPos = {5, 1, 0};
    view.ui->randomFactor = {0.5f, 0, 0};
    Frames(1);
    // The grid mirror, and the product slot marked as such with only Remove and Swap.
    EXPECT_EQ(view.ui->pattern, (std::vector<engine::Ref<Item>>{potion, nullptr}));
    EXPECT_EQ(view.ui->amount, (std::vector<std::int32_t>{2, 0}));
    EXPECT_TRUE(grid[3].isProductSlot);
    EXPECT_EQ(grid[3].interative, SlotProtection::Remove | SlotProtection::Swap);
    EXPECT_FALSE(grid[0].isProductSlot);

    spy.Clear();
    input.PressKey(engine::Key::I);
    Frames(1);
    // The key has to go up before the second press below, or that would not count as a new press.
    input.ReleaseKey(engine::Key::I);
    EXPECT_FALSE(window.activeSelf());
    // Each occupied slot's whole stack was dropped near the drop point.
    const auto names = spy.Names();
    // One event is sent for each occupied slot, not for each item: the two potions leave together
    // and the sword alone.
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnDropItem"), 2);
    EXPECT_EQ(Amounts(grid), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_TRUE(spy.drop);
    EXPECT_EQ(spy.drop->slot, 2);
    // The random offset is at most 0.5 in x, so x lies between 4.5 and 5.5. The factor for y is 0,
    // so y is exactly the drop point's 1.
    EXPECT_NEAR(spy.drop->positionDropped.x, 5, 0.5f);
    EXPECT_EQ(spy.drop->positionDropped.y, 1);

    input.PressKey(engine::Key::I);
    Frames(1);
    EXPECT_TRUE(window.activeSelf());
}

}  // namespace
}  // namespace inventory_test
