/*
 * Checks how the view of owned items sorts the saved list of item names into three tabs of six
 * slots. The tests put names into the saver, let the view rebuild its inventory for a chosen tab,
 * and read back the slots and the tab pictures. The saved list is the source and the slots are
 * derived from it, so a test that changes the list asks for a rebuild before it reads the slots
 * again.
 */
#include <gtest/gtest.h>

#include "HeroPanelScene.h"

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
    // "Unknown" turns up in none of the expected lists: a name outside the three categories takes
    // no slot. The weapons at places 1, 4 and 7 keep that order, and the two axes stay apart
    // because they do not stack.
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
    // This touches the saved list alone; the rebuild for tab 2, still the chosen one, brings the
    // stack from 2 to 3.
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
    // Clicking the component instead of calling Set also tests the link between a button and its
    // tab.
    full->_buttons[1]->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Owned()[0], "Mail");
    EXPECT_EQ(full->_index, 1);
}

}  // namespace
}  // namespace heroes_test
