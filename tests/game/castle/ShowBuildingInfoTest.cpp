/*
 * Works the castle's upgrade panel through its buttons and compares what it shows with the saved
 * buildings and coins. A test saves some slots, calls Start, opens the panel with the castle
 * button, picks an entry and reads texts, sprites and visible boxes. A purchase goes from the buy
 * button to the saved game, after which the panel builds its list again. The castle button works
 * once something is built, so tests that use it save or build the castle first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleScene.h"
#include "game/castle/BonusParamInfo.h"
#include "game/castle/CastleUpgrader.h"

using namespace engine;
using game::SavedSlot;
using game::ShowBuildingInfo;
using game::UpgradeLevel;

namespace {

// Adds the player's clicks on the panel and readers for what it shows.
class ShowBuildingInfoTest : public castle_test::CastleSceneTest {
   protected:
    // Opens the panel as the castle button does.
    void Open() { castleButton->Click(); }
    // The assertion ends this helper and not the calling test, so after a missing entry the test
    // goes on with the old selection.
    void Select(const std::string& name) {
        auto entry = Entry(name);
        ASSERT_TRUE(entry) << name << " is not offered: " << Entries();
        entry->Click();
    }
    void Buy() { panel->_buyUpgrade->Click(); }
    // A missing label reads as "?", which fails a comparison instead of following an empty
    // reference.
    std::string Text(const Ref<Label>& label) const { return label ? label->text : "?"; }
    bool PanelOpen() const { return panel->gameObject().activeSelf(); }
    // Names the visible value boxes in a fixed order, those for current values before those for
    // the next level. One comparison thus also shows that no other building's box is left open.
    std::string Shown() const {
        std::string out;
        for (auto* box :
             {panel->_castle.Get(), panel->_mill.Get(), panel->_house.Get(), panel->_warrior.Get(),
              panel->_castleBonus.Get(), panel->_millBonus.Get(), panel->_houseBonus.Get(), panel->_warriorBonus.Get()})
            if (Active(box)) out += (out.empty() ? "" : " ") + box->gameObject().name();
        return out;
    }
};

// Levels count from 0 inside and from 1 on screen: Level() is 1 and the text says "Level 2", while
// the second info line holds the level already built, 0. The castle is first on the list and is
// selected without a click. Its rate is 50 coins over 10 s, so 5/s.
TEST_F(ShowBuildingInfoTest, TheFirstViewAfterBuildingTheCastleOffersItsSecondLevel) {
    Start();
    EXPECT_FALSE(PanelOpen());  // hides itself when it starts
    castle->BuildCastle();
    Open();
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(Entries(), "Castle 1, House 0");
    EXPECT_TRUE(panel->Current() == castle->Building(0));
    EXPECT_EQ(panel->Level(), 1);
    EXPECT_EQ(Text(panel->_buttonText), "Upgrade");
    EXPECT_EQ(Text(panel->_levelText), "Level 2");
    EXPECT_EQ(Text(panel->_info2), "    0");
    EXPECT_EQ(Text(panel->_price), "50 <sprite=0>");
    EXPECT_EQ(Text(panel->_name), "The Castle");
    EXPECT_EQ(Text(panel->_desc), "Castle text");
    EXPECT_EQ(panel->primaryIcon->sprite, "icons/Castle");
    EXPECT_EQ(Shown(), "CastleNow CastleNext");
    EXPECT_EQ(Text(panel->_castleBonus->param2), "<sprite=2> +2");
    EXPECT_TRUE(Active(panel->_castleBonus->param2.Get()));
    EXPECT_EQ(Text(panel->_castle->param1), "<sprite=0> 5/s");
    EXPECT_EQ(Text(panel->_castle->param2), "<sprite=2> 1");
    EXPECT_FALSE(Active(panel->_buttonCompleted.Get()));
    EXPECT_FALSE(Active(panel->_buttonNeedCastle.Get()));
    EXPECT_TRUE(Active(panel->_upgradePanel.Get()));
}

// Level 0 means the mill is still to be built, so the button says "Build" and the entry carries
// the new mark. The castle's entry, already built, carries the upgrade mark.
TEST_F(ShowBuildingInfoTest, AnUnbuiltMillShowsItsBuildOffer) {
    saver.savedSlots = {{"Castle", 1}};
    Start();
    Open();
    EXPECT_EQ(Entries(), "Castle 2, Mill 0, House 0");
    Select("Mill");
    EXPECT_EQ(Text(panel->_buttonText), "Build");
    EXPECT_EQ(Text(panel->_levelText), "Level 1");
    EXPECT_EQ(Text(panel->_price), "40 <sprite=0>");
    EXPECT_EQ(Shown(), "MillNow MillNext");
    EXPECT_EQ(Text(panel->_millBonus->param1), "<sprite=0> +10s");
    EXPECT_EQ(Text(panel->_millBonus->param2), "+30");
    // Now: 60 coins per 10 s, cap 150.
    EXPECT_EQ(Text(panel->_mill->param1), "<sprite=0> 6s");
    EXPECT_EQ(Text(panel->_mill->param2), "150");
    auto mill = Entry("Mill");
    EXPECT_TRUE(Active(mill->_new.Get()));
    EXPECT_FALSE(Active(mill->_up.Get()));
    auto castleEntry = Entry("Castle");
    EXPECT_FALSE(Active(castleEntry->_new.Get()));
    EXPECT_TRUE(Active(castleEntry->_up.Get()));
}

TEST_F(ShowBuildingInfoTest, TheSelectedEntryIsMarkedAndTheOthersAreNot) {
    saver.savedSlots = {{"Castle", 1}};
    Start();
    Open();
    Select("Mill");
    for (auto& e : panel->UpgradeButtons) {
        // The main picture keeps the plain icon; the dark one belongs to the selected entry.
        const bool selected = e->UpgradeCastle()->Name == "Mill";
        SCOPED_TRACE(e->UpgradeCastle()->Name);
        EXPECT_EQ(e->GetComponent<Image>()->sprite, selected ? "ui/entry_selected" : "ui/entry");
        EXPECT_EQ(e->_icon->sprite, "icons/" + e->UpgradeCastle()->Name + (selected ? "_dark" : ""));
    }
    EXPECT_EQ(panel->primaryIcon->sprite, "icons/Mill");
}

// The notice appears when the offered level is above the castle's saved level: 2 over 1 and 3 over
// 2 show it, 2 at 2 does not. The castle is exempt, as its own next level is one above by nature.
TEST_F(ShowBuildingInfoTest, ALevelAboveTheCastlesLevelAsksForTheCastleFirst) {
    struct Case {
        const char* name;
        std::vector<SavedSlot> saved;
        const char* select;
        int level;
        bool needCastle;
    };
    const Case cases[] = {
        {"mill level 2 over castle level 1", {{"Castle", 1}, {"Mill", 1}}, "Mill", 2, true},
        {"mill level 2 at castle level 2", {{"Castle", 2}, {"Mill", 1}}, "Mill", 2, false},
        {"mill level 3 over castle level 2", {{"Castle", 2}, {"Mill", 2}}, "Mill", 3, true},
        {"a building's level 0 at castle level 0", {{"Castle", 0}}, "House", 0, false},
        {"the castle never waits for itself", {{"Castle", 0}}, "Castle", 1, false},
    };
    saver.savedSlots = {{"Castle", 0}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saver.savedSlots = c.saved;
        // Opening again makes the panel read the slots just swapped in.
        Open();
        Select(c.select);
        EXPECT_EQ(panel->Level(), c.level);
        EXPECT_EQ(Active(panel->_buttonNeedCastle.Get()), c.needCastle);
    }
}

// The house has levels 0 and 1, so an offer of 2 lies past its table and has no price or bonus to
// read. The current values still show: damage 20 + 15 and hit points 200 + 50.
TEST_F(ShowBuildingInfoTest, ACompletedBuildingShowsMaxLevelAndStillItsCurrentValues) {
    saver.savedSlots = {{"Castle", 2}, {"House", 1}};
    Start();
    Open();
    Select("House");
    EXPECT_EQ(panel->Level(), 2);
    EXPECT_EQ(Text(panel->_levelText), "Max level");
    EXPECT_EQ(Text(panel->_price), "Completed");
    EXPECT_TRUE(Active(panel->_buttonCompleted.Get()));
    EXPECT_EQ(Shown(), "HouseNow");  // no next-level box
    EXPECT_EQ(Text(panel->_house->param1), "35");
    EXPECT_EQ(Text(panel->_house->param2), "250");
}

TEST_F(ShowBuildingInfoTest, TheBuyButtonShowsWhetherThePriceCanBePaid) {
    saver.savedSlots = {{"Castle", 0}};
    Start();
    // The price is 50, so equality counts as payable. The closing 0 checks that a green button
    // turns grey again.
    for (int coins : {49, 50, 51, 0}) {
        SCOPED_TRACE(coins);
        saver.soft = coins;
        Open();
        EXPECT_EQ(buyImage->sprite, coins < 50 ? "ui/buy_grey" : "ui/buy_green");
    }
}

TEST_F(ShowBuildingInfoTest, APurchaseNeedsThePriceAndSpendsExactlyIt) {
    saver.savedSlots = {{"Castle", 0}};
    saver.soft = 49;
    Start();
    Open();
    ASSERT_EQ(panel->Level(), 1);
    Buy();  // one coin short
    EXPECT_EQ(saver.soft, 49);
    EXPECT_EQ(SavedLevel("Castle"), 0);
    EXPECT_EQ(Entries(), "Castle 1, House 0");

    // The coins change while the panel is open and it is not opened again, so the purchase has to
    // look at the count when the button is clicked.
    saver.soft = 50;
    Buy();
    EXPECT_EQ(saver.soft, 0);
    EXPECT_EQ(coinsLabel->text, "0");
    EXPECT_EQ(SavedLevel("Castle"), 1);
    EXPECT_EQ(counter->MaxSpawns, 3);
    // The list is rebuilt: the castle's level opened the mill, and the castle stays selected.
    EXPECT_EQ(Entries(), "Castle 2, Mill 0, House 0");
    EXPECT_TRUE(panel->Current() == castle->Building(0));
    EXPECT_EQ(panel->Level(), 2);
    EXPECT_EQ(Text(panel->_info2), "    1");
    EXPECT_EQ(Text(panel->_price), "120 <sprite=0>");
    // The old entries go at the end of the frame.
    Frames(1);
    EXPECT_EQ(static_cast<std::size_t>(panel->UpgradeButtonParent->childCount()), panel->UpgradeButtons.size());
}

// The mill is used because the castle heads the list: a panel that fell back to the first entry
// after rebuilding would show the castle.
TEST_F(ShowBuildingInfoTest, AfterAPurchaseTheSameBuildingStaysSelected) {
    saver.savedSlots = {{"Castle", 2}};
    saver.soft = 1000;
    Start();
    Open();
    Select("Mill");
    Buy();
    EXPECT_EQ(SavedLevel("Mill"), 0);
    ASSERT_TRUE(panel->Current() == castle->Building(1));
    EXPECT_EQ(panel->Level(), 1);
    EXPECT_EQ(Entry("Mill")->GetComponent<Image>()->sprite, "ui/entry_selected");
    EXPECT_EQ(Entry("Castle")->GetComponent<Image>()->sprite, "ui/entry");
    // Closing and opening again keeps it too.
    panel->HideUnitInfo();
    Open();
    EXPECT_TRUE(panel->Current() == castle->Building(1));
    // The mill's level 0 costs 40, and opening the panel again takes nothing more.
    EXPECT_EQ(saver.soft, 1000 - 40);
}

TEST_F(ShowBuildingInfoTest, NoPurchasePastTheLastLevel) {
    saver.savedSlots = {{"Castle", 2}, {"House", 1}};
    // Plenty of coins, so it must be the missing level that stops the purchase, not the price.
    saver.soft = 1000;
    Start();
    Open();
    Select("House");
    ASSERT_EQ(panel->Level(), 2);
    Buy();
    EXPECT_EQ(saver.soft, 1000);
    EXPECT_EQ(SavedLevel("House"), 1);
}

// The given level sets the price alone; the level bought follows from the saved slot. Level 0
// costs 40, so 100 coins become 60 while the mill goes from 2 to 3.
TEST_F(ShowBuildingInfoTest, TheUpgraderBuysTheNextLevelAtThePriceOfTheLevelItIsGiven) {
    saver.savedSlots = {{"Castle", 2}, {"Mill", 2}};
    saver.soft = 100;
    Start();
    auto upgrader = container().Get<game::CastleUpgrader>();
    ASSERT_TRUE(upgrader);
    upgrader->BuyUpgrade(castle->Building(1), 0);  // level 0's price, 40
    EXPECT_EQ(saver.soft, 60);
    EXPECT_EQ(SavedLevel("Mill"), 3);
    // The remaining 60 coins would pay for level 0 again, so the empty building below is refused
    // for its own sake. A negative level has no price and buys nothing either.
    upgrader->BuyUpgrade(castle->Building(1), -1);
    upgrader->BuyUpgrade({}, 0);
    EXPECT_EQ(saver.soft, 60);
    EXPECT_EQ(SavedLevel("Mill"), 3);
}

TEST_F(ShowBuildingInfoTest, AClickInTheWorldClosesThePanelAndAClickOnTheCastleOpensIt) {
    saver.savedSlots = {{"Castle", 0}};
    saver.heroes = {heroes_test::Hero("A")};
    Start();
    // The hero comes out during the frames, so they must run before one can be clicked.
    Frames(2);
    ASSERT_FALSE(HeroObjects().empty());
    GameObject* hero = HeroObjects()[0];

    Open();
    game::EventManager::TriggerEvent(game::EventNames::UserClick, hero);
    EXPECT_FALSE(PanelOpen());
    game::EventManager::TriggerEvent(game::EventNames::UserClick, &castle->gameObject());
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Entries(), "Castle 1, House 0");
    // A click that hits no object arrives as null and closes the panel like a click on a hero.
    game::EventManager::TriggerEvent(game::EventNames::UserClick, nullptr);
    EXPECT_FALSE(PanelOpen());

    // The castle's panel data may sit on a child of the clicked object.
    GameObject& holder = scene.CreateObject("Holder");
    scene.CreateObject("Info", &holder.transform()).AddComponent<game::UnitInfo>().unitName = "Castle";
    game::EventManager::TriggerEvent(game::EventNames::UserClick, &holder);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(ShowBuildingInfoTest, WithNothingOnOfferTheDetailsAreHiddenAndLeftAsTheyWere) {
    saver.savedSlots = {{"Castle", 0}};
    Start();
    Open();
    ASSERT_TRUE(Active(panel->_upgradePanel.Get()));
    // The usual locks make way for ones that want a Tower at level 1, which is not among the saved
    // slots. Even the built castle then offers nothing. The details keep their last text and
    // selection and are merely hidden.
    castle->_blockedByObjects.clear();
    for (const char* name : {"Castle", "Mill", "House", "Barracks"})
        castle->_blockedByObjects.push_back(castle_test::Lock(name, {{"Tower", 1}}));
    Open();
    EXPECT_TRUE(panel->UpgradeButtons.empty());
    EXPECT_FALSE(Active(panel->_upgradePanel.Get()));
    EXPECT_EQ(Text(panel->_levelText), "Level 2");
    EXPECT_TRUE(panel->Current() == castle->Building(0));
}

// Heroes come before coins and coins before seconds, and a value counts when it is above zero.
// Money 4 with People -1 therefore gives the coin text. Seconds carry a minus because they shorten
// the cycle.
TEST_F(ShowBuildingInfoTest, TheBonusTextNamesTheFirstBonusALevelHas) {
    struct Case {
        const char* name;
        UpgradeLevel level;
        const char* text;
    };
    const Case cases[] = {
        {"heroes first", {.Money = 10, .Time = 1, .People = 2}, "+2 <sprite=2>"},
        {"then coins", {.Money = 10, .Time = 1}, "+10 <sprite=0>"},
        {"then seconds", {.Time = 3, .advHp = 5}, "-3 <sprite=3>s"},
        {"fewer heroes count as none", {.Money = 4, .People = -1}, "+4 <sprite=0>"},
        {"anything else has no text", {.advHp = 50, .advDmg = 5, .MoneySafe = 100, .Price = 9}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShowBuildingInfo::GenerateBonusText(c.level), c.text);
    }
}

// Exact halves go to the even neighbour: 45 / 10 = 4.5 gives 4 and 35 / 10 = 3.5 also gives 4,
// while 63 / 6 = 10.5 gives 10 and 46 / 4 = 11.5 gives 12. Rounding halves up would fail the first
// of these. Other fractions go to the nearest number, as 50 / 9 does to 6.
TEST_F(ShowBuildingInfoTest, TheCastlesCoinRateIsRoundedHalfToEven) {
    struct Case {
        int money;  // castle level 0's Money
        int time;   // castle level 0's Time
        const char* rate;
    };
    // (50 + money) / (10 - time)
    const Case cases[] = {{-5, 0, "<sprite=0> 4/s"}, {-15, 0, "<sprite=0> 4/s"}, {5, 0, "<sprite=0> 6/s"},
                          {0, 1, "<sprite=0> 6/s"},  {13, 4, "<sprite=0> 10/s"}, {-4, 6, "<sprite=0> 12/s"},
                          {0, 0, "<sprite=0> 5/s"}};
    saver.savedSlots = {{"Castle", 0}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + "/" + std::to_string(c.time));
        saver.savedSlots = {{"Castle", 0}};
        castle->UpgradeCastles[0].Levels[0].Money = c.money;
        castle->UpgradeCastles[0].Levels[0].Time = c.time;
        // The level records were edited after the start, so the sums are made again before the
        // panel reads them.
        castle->UpdateBonuses();
        Open();
        EXPECT_EQ(Text(panel->_castle->param1), c.rate);
    }
}

// The arrow follows the second argument and the text the first: a value of 0 with 5 shows "0" and
// the up arrow. With 0 neither arrow shows, even right after a round that had one.
TEST_F(ShowBuildingInfoTest, ABonusValueShowsTheArrowOfItsSign) {
    GameObject& go = scene.CreateObject("Bonus");
    auto& info = go.AddComponent<game::BonusParamInfo>();
    info._up = &scene.CreateObject("Up", &go.transform());
    info._down = &scene.CreateObject("Down", &go.transform());
    info._value = &scene.CreateObject("Value", &go.transform()).AddComponent<Label>();
    struct Case {
        int value, arrow;
        const char* text;
        bool up, down;
    };
    for (const Case& c : {Case{12, 1, "12", true, false}, Case{-4, -3, "-4", false, true},
                          Case{7, 0, "7", false, false}, Case{0, 5, "0", true, false}}) {
        SCOPED_TRACE(c.text);
        info.Init(c.value, c.arrow);
        EXPECT_EQ(info._value->text, c.text);
        EXPECT_EQ(Active(info._up.Get()), c.up);
        EXPECT_EQ(Active(info._down.Get()), c.down);
    }
}

}  // namespace
