#include <gtest/gtest.h>

#include "HeroPanelScene.h"
#include "game/inventory/Recipe.h"

namespace heroes_test {
namespace {

class SetFullInventoryTest : public HeroPanelTest {
   protected:
    std::vector<std::string> Owned() const {
        std::vector<std::string> out;
        for (int i = 0; i < owned.SlotAmount(); ++i)
            out.push_back(SlotItem(owned, i) + (owned[i].amount > 1 ? " x" + std::to_string(owned[i].amount) : ""));
        return out;
    }
    std::vector<std::string> Tabs() const {
        std::vector<std::string> out;
        for (auto& tab : full->_buttons) out.push_back(tab->sprite);
        return out;
    }
};

TEST_F(SetFullInventoryTest, EachTabShowsTheOwnedItemsOfItsCategoryInTheSavedOrder) {
    Start({Hero("ann")});
    saver.inventory = {"Mail", "Axe", "Potion", "Unknown", "Sword", "Potion", "Plate", "Axe"};
    struct Case {
        int tab;
        std::vector<std::string> shown;
        std::vector<std::string> tabs;
    } cases[] = {
        {0, {"Axe", "Sword", "Axe", "-", "-", "-"}, {"ui/tab_on", "ui/tab_off", "ui/tab_off"}},
        {1, {"Mail", "Plate", "-", "-", "-", "-"}, {"ui/tab_off", "ui/tab_on", "ui/tab_off"}},
        // Stackable items share a slot; rebuilding twice does not add to the old stack.
        {2, {"Potion x2", "-", "-", "-", "-", "-"}, {"ui/tab_off", "ui/tab_off", "ui/tab_on"}},
        {2, {"Potion x2", "-", "-", "-", "-", "-"}, {"ui/tab_off", "ui/tab_off", "ui/tab_on"}},
    };
    for (const auto& c : cases) {
        full->Set(c.tab);
        EXPECT_EQ(Owned(), c.shown) << c.tab;
        EXPECT_EQ(Tabs(), c.tabs) << c.tab;
        EXPECT_EQ(full->_index, c.tab);
    }
    saver.inventory.push_back("Potion");
    full->UpdateInventory();
    EXPECT_EQ(Owned()[0], "Potion x3");

    log.Clear();
    full->Set(3);  // no such tab: nothing changes
    EXPECT_EQ(full->_index, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetFullInventory: there is no tab 3"));
}

TEST_F(SetFullInventoryTest, TheTabButtonsChooseTheirTab) {
    Start({Hero("ann")});
    saver.inventory = {"Mail", "Sword"};
    TapWorld(HeroObjects()[0]);  // the panel shows, and with it the view, on its first tab
    EXPECT_EQ(Owned()[0], "Sword");
    full->_buttons[1]->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Owned()[0], "Mail");
    EXPECT_EQ(full->_index, 1);
}

TEST_F(SetFullInventoryTest, ItemsInTheCraftingInventoryStayOwnedAndACraftChangesWhatIsOwned) {
    Start({Hero("ann")});
    Inventory forge;
    forge.SetName("Forge");
    forge.inventorySlots.assign(3, Slot());  // two grid cells, one product slot
    forge._interactiable = owned._interactiable;
    forge.OnEnable();
    full->_craftInventory = &forge;
    Kervan::Recipe reforge;
    reforge.numberOfFactors = 2;
    reforge.factors = {&sword, &sword};
    reforge.amountFactors = {1, 1};
    reforge.numberOfProducts = 1;
    reforge.products = {&axe};
    reforge.amountProducts = {1};
    Kervan::PatternRecipe temper;
    temper.gridSize = {2, 1};
    temper.pattern = {&mail, nullptr};
    temper.amountPattern = {1, 0};
    temper.numberOfProducts = 1;
    temper.products = {&plate};
    temper.amountProducts = {1};
    using E = Kervan::BroadcastEventType;
    auto grid = [&] {
        return Kervan::CraftItemData({forge[0].item, forge[1].item}, {forge[0].amount, forge[1].amount});
    };

    saver.inventory = {"Sword", "Mail", "Sword", "Sword"};
    forge[0] = Slot(&sword, 1);  // two swords moved in
    forge[1] = Slot(&sword, 1);
    full->Set(0);
    EXPECT_EQ(Owned()[0], "Sword");
    EXPECT_EQ(Owned()[1], "-");

    InventoryController::CraftItem(&forge, grid(), false, &reforge, 1, E::Craft);  // a preview
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Sword", "Mail", "Sword", "Sword"}));
    InventoryController::CraftItem(&forge, grid(), true, &reforge, 1, E::Craft);
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Mail", "Sword", "Axe"}));
    full->Set(0);
    EXPECT_EQ(Owned()[0], "Sword");  // the axe waits in the forge
    EXPECT_EQ(Owned()[1], "-");

    // The product slot is taken: nothing made, nothing owned changes.
    forge[0] = Slot(&mail, 1);
    InventoryController::CraftItem(&forge, grid(), {2, 1}, true, &temper, 1, E::Craft);
    EXPECT_EQ(SlotItem(forge, 0), "Mail");
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Mail", "Sword", "Axe"}));
    forge[2] = Slot();
    InventoryController::CraftItem(&forge, grid(), {2, 1}, true, &temper, 1, E::Craft);
    EXPECT_EQ(SlotItem(forge, 2), "Plate");
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Sword", "Axe", "Plate"}));
}

}  // namespace
}  // namespace heroes_test
