/*
 * Checks the item card that opens from the owned view and the equip step behind its button. The
 * tests follow one path: Start places a hero, saver.inventory gets its items, a tap on the hero
 * shows the panel, a tab may be chosen, and OpenOwned taps a slot. The checks then compare the
 * card's widgets with the bonus rows and the hero's level and, where an equip is tried, look at
 * both the worn gear and the saved inventory.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "HeroPanelScene.h"

namespace heroes_test {
namespace {

class ItemInfoTest : public HeroPanelTest {
   protected:
    // The card for owned slot `slot`, as a tap on it opens it.
    void OpenOwned(int slot) {
        // One frame lets the views catch up with the hero tap or tab change before the slot is
        // tapped. The fatal assert below leaves only this helper, so the calling test goes on even
        // if the card stayed hidden.
        Frames(1);
        TapSlot(*ownedView, slot);
        ASSERT_TRUE(Shown(*card));
    }
    engine::Button& Equip() const { return *card->_equipButton->GetComponent<engine::Button>(); }
    // Finds the row by the item's address, not its name. The reference may become invalid when the
    // list grows, so add rows first. A missing row throws, which makes the test fail.
    game::ItemBonus& RowOf(const Item& item) {
        for (auto& row : bonuses.itemsList)
            if (row.item.Get() == &item) return row;
        throw std::logic_error("no row");
    }
};

// The axe needs level 2 as the player counts, that is 1 counted from 0.
struct LevelCase {
    int level;
    bool blocked;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }
class ItemInfoLevelTest : public ItemInfoTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ItemInfoLevelTest, AnItemAboveTheHerosLevelIsBlockedInRedAndAtItsLevelAllowedInWhite) {
    const LevelCase c = GetParam();
    Start({Hero("ann", c.level)});
    // Set before the hero is tapped, because showing the panel is what updates the owned view.
    saver.inventory = {"Axe"};
    TapWorld(HeroObjects()[0]);
    OpenOwned(0);
    EXPECT_EQ(Text(card->_caption), "Axe");
    EXPECT_EQ(card->_icon->sprite, "items/axe");
    EXPECT_EQ(Text(card->_minLevelText), "2");
    EXPECT_EQ(card->_minLevelText->color, c.blocked ? game::ItemInfo::Blocked : game::ItemInfo::Allowed);
    EXPECT_EQ(card->_equipButton->GetComponent<engine::Image>()->sprite, c.blocked ? "ui/equip_blocked" : "ui/equip");
    EXPECT_EQ(Equip().interactable, !c.blocked);

    // A press of a blocked button does nothing; the move asked for anyway is refused by the level gate.
    Equip().Click();
    if (c.blocked) {
        EXPECT_TRUE(Shown(*card));
        // Calls the card directly to get past the disabled button, so the refusal checked below
        // comes from the move itself. The card closes even though the move is refused.
        card->Eqiup();
    }
    EXPECT_FALSE(Shown(*card));
    EXPECT_EQ(saver.heroes[0].weapon, c.blocked ? "" : "Axe");
    EXPECT_EQ(SlotItem(hero, 0), c.blocked ? "-" : "Axe");
    EXPECT_EQ(saver.inventory, c.blocked ? std::vector<std::string>{"Axe"} : std::vector<std::string>{});
}

// With a required level of 2, level 0 counts as 1 and is blocked, level 1 counts as 2 and is
// allowed, and level 2 counts as 3 and is allowed.
INSTANTIATE_TEST_SUITE_P(Levels, ItemInfoLevelTest,
                         ::testing::Values(LevelCase{0, true}, LevelCase{1, false}, LevelCase{2, false}));

// The card is for an item of bonus 12; the hero wears another of the same slot, or nothing.
struct ArrowCase {
    const char* worn;
    int wornBonus;
    bool up, down;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << "worn '" << c.worn << "' of " << c.wornBonus; }
class ItemInfoArrowTest : public ItemInfoTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ItemInfoArrowTest, TheBonusIsComparedWithWhatTheHeroWearsInTheSameSlot) {
    const ArrowCase c = GetParam();
    TestItem spear;
    Gear(spear, "Spear", 1, "items/spear");
    weapons.itemsList.emplace_back(&spear);
    bonuses.itemsList.push_back({&spear, game::HeroBonusType::Weapon, 0, 2});
    RowOf(axe).value = 12;
    RowOf(spear).value = c.wornBonus;
    // Level 1 meets the axe's minimum of 2, so the level gate plays no part in this comparison.
    Start({Hero("ann", 1, 0, c.worn)});
    saver.inventory = {"Axe"};
    TapWorld(HeroObjects()[0]);
    OpenOwned(0);
    ASSERT_TRUE(card->_bonusParamWeapon->gameObject().activeSelf());
    EXPECT_FALSE(card->_bonusParamArmor->gameObject().activeSelf());
    EXPECT_EQ(Text(card->_bonusParamWeapon->_value), "12");
    EXPECT_EQ(card->_bonusParamWeapon->_up->activeSelf(), c.up);
    EXPECT_EQ(card->_bonusParamWeapon->_down->activeSelf(), c.down);
    EXPECT_EQ(card->heroTargetSlot, 0);
}

// 12 against 8 points up, 12 against 12 shows no arrow, 12 against 15 points down, and with
// nothing worn 12 counts as a gain and points up.
INSTANTIATE_TEST_SUITE_P(Worn, ItemInfoArrowTest,
                         ::testing::Values(ArrowCase{"Spear", 8, true, false}, ArrowCase{"Spear", 12, false, false},
                                           ArrowCase{"Spear", 15, false, true}, ArrowCase{"", 0, true, false}),
                         [](const auto& info) {
                             const std::string worn = info.param.worn;
                             // Test names must be unique and not empty, so the empty worn name
                             // becomes Nothing and the others get their bonus, as in Spear8.
                             return (worn.empty() ? std::string("Nothing")
                                                  : worn + std::to_string(info.param.wornBonus));
                         });

TEST_F(ItemInfoTest, AnArmourCardUsesTheArmourWidgetAndTheArmourSlot) {
    Start({Hero("ann", 0, 0, {}, "Mail")});
    saver.inventory = {"Plate"};
    TapWorld(HeroObjects()[0]);
    full->Set(1);  // the armour tab
    OpenOwned(0);
    EXPECT_FALSE(card->_bonusParamWeapon->gameObject().activeSelf());
    ASSERT_TRUE(card->_bonusParamArmor->gameObject().activeSelf());
    EXPECT_EQ(Text(card->_bonusParamArmor->_value), "8");
    EXPECT_TRUE(card->_bonusParamArmor->_down->activeSelf());  // the mail gives 15
    EXPECT_EQ(card->heroTargetSlot, 1);
    Equip().Click();
    EXPECT_EQ(saver.heroes[0].armor, "Plate");
    // Equipping swaps the two: the plate leaves the saved inventory and the mail that was worn
    // takes its place.
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Mail"}));
}

TEST_F(ItemInfoTest, AnItemWithoutABonusRowShowsNoBonus) {
    Start({Hero("ann")});
    saver.inventory = {"Potion"};
    TapWorld(HeroObjects()[0]);
    full->Set(2);
    OpenOwned(0);
    EXPECT_EQ(Text(card->_caption), "Potion");
    EXPECT_FALSE(card->_bonusParamWeapon->gameObject().activeSelf());
    EXPECT_FALSE(card->_bonusParamArmor->gameObject().activeSelf());
    // Equipping it is refused by the weapon slot's whitelist: nothing changes.
    Equip().Click();
    EXPECT_EQ(saver.heroes[0].weapon, "");
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Potion"}));
}

}  // namespace
}  // namespace heroes_test
