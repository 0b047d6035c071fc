/*
 * Checks the item tooltip in two ways. Most of the scene tests move a pointer over slots in a real
 * view and look at the panel that the Tooltip component on the slot's icon puts on the canvas,
 * built from text lines or copied from a template. The last test needs no scene and calls the
 * static placement function with plain rectangles. The scene tests share one ToolTipInfo, which
 * the sword points to, so they must set it up before the pointer reaches the slot.
 */
#include <gtest/gtest.h>

#include "InventoryUIFixture.h"
#include "game/inventory/ToolTipInfo.h"
#include "game/inventory/Tooltip.h"

namespace inventory_test {
namespace {

using Kervan::AligmentOption;
using Kervan::ToolTipInfo;
using Kervan::XAligment;
using Kervan::YAligment;

class TooltipTest : public InventoryUITest {
   protected:
    // The size is left at zero so that the panel is measured from its texts, with maxWidth as the
    // limit. The two lines differ in font size, colour and alignment, so a mix-up between them
    // would show.
    TooltipTest() {
        info.useTooltip = true;
        info.sprite = "ui/tooltip";
        info.backgroudColor = {0.1f, 0.1f, 0.1f, 0.9f};
        info.xAlign = XAligment::right;
        info.yAlign = YAligment::center;
        info.size = {0, 0};
        info.padding = {5, 4};
        info.maxWidth = 200;
        info.texts.resize(2);
        info.texts[0].text = "Sword";
        info.texts[0].fontSize = 20;
        info.texts[1].text = "+5 damage";
        info.texts[1].fontSize = 10;
        info.texts[1].color = {1, 0.8f, 0, 1};
        info.texts[1].alignOptions = 2;
        sword = &MakeItem("Sword", false);
        sword->tooltip = &info;
    }
    // The component sits on the "Icon" child and not on the slot object. Both pointers are
    // dereferenced unchecked, so the view must already have built the slot.
    Kervan::Tooltip& TipOf(const View& v, int i) {
        return *v.slots[i]->transform().Find("Icon")->gameObject().GetComponent<Kervan::Tooltip>();
    }

    // The item keeps only a pointer to this, so a change made by a test takes effect without
    // touching the sword again.
    ToolTipInfo info;
    Item* sword = nullptr;
};

TEST_F(TooltipTest, ShownBesideTheSlotWhileThePointerRestsOnItsPicture) {
    Inventory& bag = MakeInventory("Bag", {Slot(sword, 1), Slot()});
    View view = MakeView("BagView", bag, {100, 100}, 2);
    Frames(1);
    Kervan::Tooltip& tip = TipOf(view, 0);
    EXPECT_FALSE(tip.shown());

    MoveTo(view.Slot(0));
    // The panel is dereferenced next, so the test has to stop here if none is shown.
    ASSERT_TRUE(tip.shown());
    GameObject& panel = *tip.shown();
    EXPECT_EQ(panel.name(), "Tooltip");
    EXPECT_EQ(panel.transform().parent(), &canvasObject->transform());
    EXPECT_EQ(panel.GetComponent<engine::Image>()->sprite, "ui/tooltip");
    EXPECT_EQ(panel.GetComponent<engine::Image>()->color, info.backgroudColor);
    // Two lines, 26 and 13 high, with the padding around them; at most 200 - 10 x 5 wide.
    auto placed = engine::FindUiPlacement(panel);
    ASSERT_TRUE(placed);
    EXPECT_FLOAT_EQ(placed->rect.size.x, 200);
    // Each line is 1.3 times its font size high: 20 gives 26 and 10 gives 13. With a vertical
    // padding of 4 above and below, the panel is 47 high.
    EXPECT_FLOAT_EQ(placed->rect.size.y, 4 + 26 + 13 + 4);
    EXPECT_FLOAT_EQ(placed->rect.min.x, 200);  // right of the slot, which ends at 200
    // The slot runs from 100 to 200 vertically, so centre alignment puts the middle of the panel
    // at 150 whatever its height.
    EXPECT_FLOAT_EQ(placed->rect.center().y, 150);
    auto first = panel.transform().Find("text 0")->gameObject().GetComponent<engine::Label>();
    auto second = panel.transform().Find("text 1")->gameObject().GetComponent<engine::Label>();
    EXPECT_EQ(first->text, "Sword");
    EXPECT_EQ(second->text, "+5 damage");
    EXPECT_EQ(second->color, (engine::Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(second->alignment, engine::TextAlignment::Right);
    // The label gets maxWidth less ten times the horizontal padding, 200 - 50 = 150, while the
    // panel keeps the full 200.
    EXPECT_FLOAT_EQ(engine::FindUiPlacement(second->gameObject())->rect.size.x, 150);

    Frames(3);
    EXPECT_EQ(tip.shown().Get(), &panel);  // kept, not made again each frame
    MoveTo(view.Slot(1));
    Frames(1);
    EXPECT_FALSE(tip.shown());
    EXPECT_FALSE(TipOf(view, 1).shown());  // an empty slot has nothing to tell

    // The switch is read when the pointer arrives, so turning it off is enough to stop a tooltip
    // that was shown for the same slot before.
    info.useTooltip = false;
    MoveTo(view.Slot(0));
    EXPECT_FALSE(tip.shown());
}

TEST_F(TooltipTest, ATemplateTooltipIsACopyOfTheTemplate) {
    GameObject& card = templates->CreateObject("Card");
    Rect(card, {0, 0}, {120, 80});
    card.AddComponent<engine::Image>();
    info.useTemplate = true;
    // With a template in use, the name "Card" and the size 120 by 80 come from the copied object;
    // the texts and maxWidth set in the constructor do not resize it.
    info.tooltipTemplate = &card;
    Inventory& bag = MakeInventory("Bag", {Slot(sword, 1)});
    View view = MakeView("BagView", bag, {100, 100}, 1);
    Frames(1);
    MoveTo(view.Slot(0));
    Kervan::Tooltip& tip = TipOf(view, 0);
    ASSERT_TRUE(tip.shown());
    EXPECT_EQ(tip.shown()->name(), "Card");
    EXPECT_EQ(engine::FindUiPlacement(*tip.shown())->rect.size, (Vec2{120, 80}));
}

TEST_F(TooltipTest, ThePlaceFollowsTheAlignmentOptionsAndStaysOnTheScreen) {
    // The slot covers 100 to 200 on both axes and y grows upwards, so "up" starts at 200 and
    // "down" ends at 100.
    const engine::UiRect slot{{100, 100}, {100, 100}};
    const Vec2 size{50, 20};
    const Vec2 screen{400, 300};
    struct Case {
        const char* what;
        XAligment x;
        AligmentOption xOption;
        float xValue;
        YAligment y;
        AligmentOption yOption;
        float yValue;
        bool reAlign;
        Kervan::AutoRealignOptions how;
        // The expected lower left corner. Centred across gives 100 + (100 - 50) / 2 = 125, and
        // below gives 100 - 20 = 80. A percentage is taken of the slot's side: 200 + 10 = 210
        // across, and 140 - 20 = 120 up.
        Vec2 at;
    } cases[] = {
        {"left, above",
         XAligment::left,
         AligmentOption::preDefined,
         0,
         YAligment::up,
         AligmentOption::preDefined,
         0,
         false,
         {},
         {50, 200}},
        {"centred, below",
         XAligment::center,
         AligmentOption::preDefined,
         0,
         YAligment::down,
         AligmentOption::preDefined,
         0,
         false,
         {},
         {125, 80}},
        {"right, moved a tenth of the slot",
         XAligment::right,
         AligmentOption::percentage,
         10,
         YAligment::center,
         AligmentOption::percentage,
         -20,
         false,
         {},
         {210, 120}},
        {"right, moved 20 pixels (10 units at scale 2)",
         XAligment::right,
         AligmentOption::pixel,
         20,
         YAligment::center,
         AligmentOption::pixel,
         0,
         false,
         {},
         {210, 140}},
        {"far right, snapped back inside the margin",
         XAligment::right,
         AligmentOption::pixel,
         600,
         YAligment::up,
         AligmentOption::preDefined,
         0,
         true,
         Kervan::AutoRealignOptions::snapToSide,
         {345, 200}},
        {"far up, switched below",
         XAligment::center,
         AligmentOption::preDefined,
         0,
         YAligment::up,
         AligmentOption::pixel,
         400,
         true,
         Kervan::AutoRealignOptions::switchSide,
         {125, -120}},
    };
    for (const auto& c : cases) {
        ToolTipInfo i;
        i.xAlign = c.x;
        i.xAligmentOption = c.xOption;
        i.xPixelOrPercentage = c.xValue;
        i.yAlign = c.y;
        i.yAligmentOption = c.yOption;
        i.yPixelOrPercentage = c.yValue;
        i.autoReAlign = c.reAlign;
        i.autoRealignOptions = c.how;
        i.snapMargin = {5, 5};
        // The last argument is the canvas scale, by which pixel offsets are divided. An offset of
        // 600 puts the left edge at 200 + 300 = 500, and snapping brings it back to 400 - 50 - 5 =
        // 345. Switching sides mirrors the offset too: 400 pixels above would start at 200 + 200 =
        // 400, past the screen's 300, so it becomes 100 - 20 - 200 = -120.
        engine::UiRect r = Kervan::Tooltip::Place(i, slot, size, screen, 2);
        EXPECT_EQ(r.min, c.at) << c.what;
        EXPECT_EQ(r.size, size) << c.what;
    }
}

}  // namespace
}  // namespace inventory_test
