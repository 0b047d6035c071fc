/*
 * Checks the bars that show how worn the item in a slot is. The modifier sits on the same object
 * as the inventory view and keeps a list of slot numbers with their bars, which it brings in line
 * with the inventory as frames pass. The test changes the inventory, runs frames, and compares the
 * slot's children with that list.
 */
#include <gtest/gtest.h>

#include "InventoryUIFixture.h"
#include "game/inventory/DurabilityBarModifier.h"

namespace inventory_test {
namespace {

class DurabilityBarModifierTest : public InventoryUITest {};

// The bar is looked up by name among the slot's children; null means that the slot has none.
engine::GameObject* BarOf(engine::GameObject& slot) {
    engine::Transform* bar = slot.transform().Find("DurabilityBar");
    return bar ? &bar->gameObject() : nullptr;
}

TEST_F(DurabilityBarModifierTest, ASlotWhoseItemWearsOutGetsABarFilledByWhatIsLeftUntilItHoldsNoSuchItem) {
    Item& blade = MakeItem("Blade", false, 1, 10, true);
    Item& stone = MakeItem("Stone", true, 5);
    Inventory& bag = MakeInventory("Bag", {Slot(&blade, 1, 4), Slot(&stone, 3), Slot()});
    View view = MakeView("BagView", bag, {100, 100}, 3);
    auto& bars = view.area->AddComponent<Kervan::DurabilityBarModifier>();
    bars.mat = "ui/durability";
    bars.BackgroundColor = {0, 0, 0, 0.5f};
    bars.percentageX = 80;
    bars.percentageY = 10;
    bars.offset = {0, -40};
    EXPECT_EQ(bars.GetTarget().Get(), view.ui);
    EXPECT_EQ(bars.GetOriginalTarget().Get(), view.ui);
    Frames(1);

    GameObject* bar = BarOf(*view.slots[0]);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(BarOf(*view.slots[1]));  // stones do not wear out
    EXPECT_FALSE(BarOf(*view.slots[2]));
    auto rt = bar->GetComponent<engine::RectTransform>();
    // 80 and 10 percent of a slot 100 wide and high.
    EXPECT_EQ(rt->sizeDelta, (Vec2{80, 10}));
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, -40}));
    EXPECT_EQ(bar->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0.5f}));
    auto fill = bar->transform().Find("Fill")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(fill->sprite, "ui/durability");
    // 4 of the blade's 10 points are left.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);

    Kervan::Slot worn = bag[0];
    Kervan::Slot::SetDurability(worn, 1, false);
    // Durability is changed on a copy, so the slot has to be written back. The same fill picture
    // then drops to 1 of 10, which shows that the bar is updated in place.
    bag[0] = worn;
    Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.1f);
    // The bar is none of the slot's pictures: the view's refresh leaves it as it is.
    EXPECT_EQ(bar->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(fill->sprite, "ui/durability");
    EXPECT_EQ(bars.gos.size(), 1u);

    // The blade moves to the empty slot: its bar goes, the new slot gets one.
    InventoryController::SwapItemsInSlots(&bag, 0, 2, BroadcastEventType::None);
    // Two frames leave time both for the new bar to appear and for the old one to be destroyed.
    Frames(2);
    EXPECT_FALSE(BarOf(*view.slots[0]));
    ASSERT_TRUE(BarOf(*view.slots[2]));
    ASSERT_EQ(bars.gos.size(), 1u);
    // The entry's first member is the slot number, so the single bar now belongs to slot 2.
    EXPECT_EQ(bars.gos[0].first, 2);
}

}  // namespace
}  // namespace inventory_test
