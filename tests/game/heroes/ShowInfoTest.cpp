/*
 * Drives the hero panel from taps on world objects to the records in the saver. A tap on a hero
 * fills the panel, the hero inventory and the owned inventory, and also sets the level that gates
 * item moves; a tap on something else closes the panel. Moves made through the item card or
 * directly between the two inventories must then reach the saved hero, the saved item list, the
 * hero on the map and the panel together. The tests therefore tap a hero first and compare all of
 * these after a move.
 */
#include <gtest/gtest.h>

#include "HeroPanelScene.h"
#include "game/combat/Attack.h"

namespace heroes_test {
namespace {

class ShowInfoTest : public HeroPanelTest {};

TEST_F(ShowInfoTest, ATappedHeroIsShownWithItsNumbersLookAndEquipment) {
    // The arguments are level, experience, weapon and armour. The record name "ann" is a key and
    // is not displayed: the panel names heroes by their position, so the first is "Aldric" and the
    // second "Brenna".
    Start({Hero("ann", 1, 50, "Sword", "Mail"), Hero("bob")});
    std::vector<engine::GameObject*> heroes = HeroObjects();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_FALSE(Shown(*panel));  // hidden until a hero is tapped

    // The map and the heal homes send the hero; the hero button sends the hero's info child.
    engine::GameObject* info = &heroes[0]->GetComponentInChildren<game::UnitInfo>()->gameObject();
    // Running the same checks for both objects shows that the panel finds the hero's data from the
    // root as well as from the info child.
    for (engine::GameObject* tapped : {heroes[0], info}) {
        TapWorld(tapped);
        ASSERT_TRUE(Shown(*panel));
        EXPECT_EQ(Text(panel->unitName), "Aldric");
        EXPECT_EQ(Text(panel->unitDesc), "story 1");
        EXPECT_EQ(Text(panel->xpText), "XP: 50/200");
        // Saved levels count from 0 and the label from 1, so level 1 reads "2".
        EXPECT_EQ(Text(panel->lvlText), "2");
        EXPECT_EQ(Text(panel->attr1), "27");   // 20 and the sword's 7
        EXPECT_EQ(Text(panel->attr2), "215");  // 200 and the mail's 15
        EXPECT_FLOAT_EQ(panel->healthBar->frontBar->fillAmount, 1);
        EXPECT_EQ(SlotItem(hero, 0), "Sword");
        EXPECT_EQ(SlotItem(hero, 1), "Mail");
        EXPECT_FALSE(panel->placeHolders[0]->activeSelf());
        EXPECT_FALSE(panel->placeHolders[1]->activeSelf());
        // The three numbers follow the hero's position, the armour and the weapon: first hero 1H,
        // Mail 3B, Sword 2S. Bob, second and without equipment, gets Hero_2H_1B_1S further down.
        EXPECT_EQ(PanelLook(), "Hero_1H_3B_2S");
        EXPECT_EQ(MapLook(heroes[0]), "Hero_1H_3B_2S");
        ASSERT_TRUE(panel->_armature);
        EXPECT_EQ(panel->_armature->transform().parent(), &panel->primaryIcon->transform());
        EXPECT_FLOAT_EQ(panel->_armature->transform().localScale().x, 0.11f);
        EXPECT_EQ(panel->_armature->GetComponent<engine::ArmatureComponent>()->animation().lastAnimationName(), "idle");
        // The gate takes the saved level, 1, and not the 2 on the label.
        EXPECT_EQ(game::ShowInfo::minLevel, 1);
        EXPECT_EQ(Kervan::HeroLevelGate::ShownLevel(), 1);
        // The tap succeeds and still leaves an error-level line with the object's name, so an
        // error entry in this log does not by itself mean a failure.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, tapped->name()));
    }
    // One picture at a time, however often the panel was filled.
    EXPECT_EQ(panel->primaryIcon->transform().childCount(), 1 + 1);  // the old copy goes at the end of the frame
    Frames(1);
    EXPECT_EQ(panel->primaryIcon->transform().childCount(), 1);

    // Another hero empties and refills the hero inventory from its own record.
    TapWorld(heroes[1]);
    EXPECT_EQ(Text(panel->unitName), "Brenna");
    EXPECT_EQ(Text(panel->lvlText), "1");
    EXPECT_EQ(SlotItem(hero, 0), "-");
    EXPECT_EQ(SlotItem(hero, 1), "-");
    EXPECT_TRUE(panel->placeHolders[0]->activeSelf());
    EXPECT_TRUE(panel->placeHolders[1]->activeSelf());
    EXPECT_EQ(PanelLook(), "Hero_2H_1B_1S");
    // Showing bob replaces the static level left by ann. It is shared by all panels, so the hero
    // shown last decides it.
    EXPECT_EQ(game::ShowInfo::minLevel, 0);
}

TEST_F(ShowInfoTest, TheCastleAndOtherTapsNeverOpenThePanelAndCloseIt) {
    Start({Hero("ann")});
    engine::GameObject& castle = scene.CreateObject("Castle");
    castle.AddComponent<game::UnitInfo>().unitName = "Castle";
    // Even a castle that carried a hero's view would not be shown as a hero.
    engine::GameObject& odd = scene.CreateObject("OddCastle", &castle.transform());
    odd.AddComponent<game::UnitInfo>().unitName = "Castle";
    odd.AddComponent<game::HeroView>().SetUnitName("ann");
    engine::GameObject& goblin = scene.CreateObject("Goblin");
    goblin.AddComponent<game::UnitInfo>().unitName = "Goblin";
    engine::GameObject* hero0 = HeroObjects()[0];

    struct Case {
        const char* what;
        engine::GameObject* tapped;
    } cases[] = {
        {"the castle", &castle}, {"a castle with a hero view", &odd}, {"a monster", &goblin}, {"nothing", nullptr}};
    for (const auto& c : cases) {
        // Opening the panel again for each case makes sure that the tap under test is what closes
        // it. The second tap on the same object shows that the tap does not toggle the panel back
        // open.
        TapWorld(hero0);
        ASSERT_TRUE(Shown(*panel)) << c.what;
        TapWorld(c.tapped);
        EXPECT_FALSE(Shown(*panel)) << c.what;
        TapWorld(c.tapped);
        EXPECT_FALSE(Shown(*panel)) << c.what;
    }
}

TEST_F(ShowInfoTest, TheBrowseButtonsShowOnlyWithMoreThanOneHeroAndWrapAround) {
    Start({Hero("ann")});
    TapWorld(HeroObjects()[0]);
    // One hero leaves nothing to browse to. The opposite case, with visible buttons and the
    // wrap-around, is covered by the test with three heroes.
    EXPECT_FALSE(panel->_buttonLeft->gameObject().activeSelf());
    EXPECT_FALSE(panel->_buttonRight->gameObject().activeSelf());
}

TEST_F(ShowInfoTest, BrowsingGoesThroughTheHeroesInTheirContainer) {
    Start({Hero("ann"), Hero("bob"), Hero("cid")});
    TapWorld(HeroObjects()[0]);
    EXPECT_TRUE(panel->_buttonLeft->gameObject().activeSelf());
    EXPECT_TRUE(panel->_buttonRight->gameObject().activeSelf());
    std::vector<std::string> seen;
    // Four steps to the right from Aldric pass the end of a list of three: Brenna, Corin, Aldric,
    // Brenna. The step to the left then returns to Aldric.
    for (int i = 0; i < 4; ++i) {
        panel->_buttonRight->Click();
        seen.push_back(Text(panel->unitName));
    }
    panel->_buttonLeft->Click();
    seen.push_back(Text(panel->unitName));
    EXPECT_EQ(seen, (std::vector<std::string>{"Brenna", "Corin", "Aldric", "Brenna", "Aldric"}));
    EXPECT_TRUE(Shown(*panel));
}

TEST_F(ShowInfoTest, HeroesPlacedBeyondTheFiveNamesTakeThemAgainWithTheirRound) {
    Start({Hero("ann")});
    struct Case {
        int position;
        const char* name;
        // Position 9 is 5 + 4, so it takes the fifth name, Edric, in the second round and becomes
        // "Edric 2". Stories repeat every five positions without a round number, and a position of
        // -1 gives empty texts.
        const char* story;
    } cases[] = {{0, "Aldric", "story 1"},  {4, "Edric", "story 5"},     {5, "Aldric 2", "story 1"},
                 {9, "Edric 2", "story 5"}, {10, "Aldric 3", "story 1"}, {-1, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(panel->DisplayName(c.position), c.name) << c.position;
        EXPECT_EQ(panel->Story(c.position), c.story) << c.position;
    }
}

TEST_F(ShowInfoTest, EquippingOverAWornSwordTradesThemAndChangesTheHeroAtOnce) {
    Start({Hero("ann", 1, 0, "Sword")});
    // Two axes around the Mail make the place of the removed name visible. The weapons tab shows
    // them in slots 0 and 1, although they are at 0 and 2 in the saved list.
    saver.inventory = {"Axe", "Mail", "Axe"};
    engine::GameObject* onMap = HeroObjects()[0];
    TapWorld(onMap);
    ASSERT_EQ(SlotItem(owned, 0), "Axe");  // the weapons tab, rebuilt when the panel showed
    ASSERT_EQ(SlotItem(owned, 1), "Axe");
    Frames(1);  // the views of the panel start

    TapSlot(*ownedView, 1);
    ASSERT_TRUE(Shown(*card));
    EXPECT_TRUE(card->_equipButton->activeSelf());
    EXPECT_FALSE(card->_removeButton->activeSelf());
    card->_equipButton->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Shown(*card));

    const game::HeroData& h = saver.heroes[0];
    EXPECT_EQ(h.weapon, "Axe");
    // The second axe shown was tapped, but the list gives up its first "Axe": {Axe, Mail, Axe}
    // becomes {Mail, Axe}, and the Sword is appended. Equal names are interchangeable, so only
    // their number and the resulting order matter.
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Mail", "Axe", "Sword"}));  // one Axe out, the Sword back
    EXPECT_EQ(SlotItem(hero, 0), "Axe");
    // The base damage of 20 and the axe's 12 make 32. The hero on the map must carry the same
    // number as the panel, without another tap.
    EXPECT_EQ(Text(panel->attr1), "32");
    EXPECT_EQ(onMap->GetComponentInChildren<game::Attack>()->damage, 32);
    EXPECT_EQ(MapLook(onMap), "Hero_1H_1B_3S");
    EXPECT_EQ(PanelLook(), "Hero_1H_1B_3S");
    EXPECT_FALSE(panel->placeHolders[0]->activeSelf());
    // The owned view was rebuilt after the move: the weapons in the saved order.
    EXPECT_EQ(SlotItem(owned, 0), "Axe");
    EXPECT_EQ(SlotItem(owned, 1), "Sword");
    EXPECT_EQ(SlotItem(owned, 2), "-");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sword"));
}

TEST_F(ShowInfoTest, RemovingTheArmourEmptiesTheSlotGivesItBackAndLowersTheMaximum) {
    Start({Hero("ann", 0, 0, {}, "Mail")});
    saver.inventory = {"Sword"};
    engine::GameObject* onMap = HeroObjects()[0];
    game::DamageTaker* taker = TakerOf(onMap);
    // This field is the maximum: 200 for the hero and 15 for the Mail. It has to fall back to 200
    // once the armour is off.
    ASSERT_EQ(taker->hitpoints, 215);
    TapWorld(onMap);
    EXPECT_FALSE(panel->placeHolders[1]->activeSelf());
    Frames(1);

    // Slot 0 of the hero inventory holds the weapon and slot 1 the armour.
    TapSlot(*heroView, 1);
    ASSERT_TRUE(Shown(*card));
    EXPECT_TRUE(card->_removeButton->activeSelf());
    EXPECT_FALSE(card->_equipButton->activeSelf());
    EXPECT_TRUE(card->_equipText->gameObject().activeSelf());
    card->_removeButton->GetComponent<engine::Button>()->Click();

    EXPECT_EQ(saver.heroes[0].armor, "");
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Sword", "Mail"}));
    EXPECT_EQ(SlotItem(hero, 1), "-");
    EXPECT_TRUE(panel->placeHolders[1]->activeSelf());
    EXPECT_EQ(taker->hitpoints, 200);
    EXPECT_EQ(Text(panel->attr2), "200");
    EXPECT_EQ(MapLook(onMap), "Hero_1H_1B_1S");
}

TEST_F(ShowInfoTest, RemovingWithEveryOwnedSlotTakenTradesWithTheFirstOne) {
    Start({Hero("ann", 1, 0, "Sword")});
    // Six axes fill all six slots of the weapons tab, so the Sword has no empty slot to go to.
    saver.inventory = {"Axe", "Axe", "Axe", "Axe", "Axe", "Axe"};
    TapWorld(HeroObjects()[0]);
    Frames(1);
    TapSlot(*heroView, 0);
    ASSERT_TRUE(Shown(*card));
    card->Remove();
    // The first owned Axe went onto the hero in exchange.
    EXPECT_EQ(saver.heroes[0].weapon, "Axe");
    EXPECT_EQ(SlotItem(hero, 0), "Axe");
    // One axe left the list and the Sword was appended, so the number of saved items stays at six.
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Axe", "Axe", "Axe", "Axe", "Axe", "Sword"}));
}

TEST_F(ShowInfoTest, ADraggedItemIsRecordedAsAnEquipButtonsMoveIs) {
    Start({Hero("ann")});
    saver.inventory = {"Sword"};
    TapWorld(HeroObjects()[0]);
    ASSERT_EQ(SlotItem(owned, 0), "Sword");
    // What a drop onto the hero's weapon slot does, with nothing worn there.
    InventoryController::SwapItemThruInventoriesSlotToSlot(&owned, &hero, 0, 0, 1,
                                                           Kervan::BroadcastEventType::SwapTrhuInventory);
    // No card took part in this move, so the record must be updated by the move between the
    // inventories itself and not by the equip button's handler.
    EXPECT_EQ(saver.heroes[0].weapon, "Sword");
    EXPECT_TRUE(saver.inventory.empty());
    // A move between two other inventories is none of the hero's business.
    Inventory chest;
    chest.SetName("Chest");
    chest.inventorySlots = {Slot(&potion, 1), Slot()};
    // The chest is a local object outside the scene, so the test has to enable it by hand.
    chest.OnEnable();
    InventoryController::SwapItemThruInventoriesSlotToSlot(&chest, &owned, 0, 1, 1,
                                                           Kervan::BroadcastEventType::SwapTrhuInventory);
    EXPECT_EQ(saver.heroes[0].weapon, "Sword");
    // The list was emptied by the Sword's move and must stay empty, even though the owned
    // inventory is the target this time.
    EXPECT_TRUE(saver.inventory.empty());
}

TEST_F(ShowInfoTest, MovesBetweenInventoriesAreGatedByTheLevelOfTheHeroShownLast) {
    // The minimum is compared on the scale the player sees. Saved level 3 is shown as 4 and is
    // refused; saved level 4 is shown as 5 and passes.
    axe.minLevel = 5;
    Start({Hero("low", 3), Hero("high", 4)});
    struct Case {
        int hero;
        bool moved;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        saver.inventory = {"Axe"};
        // The tap must come before the move: it sets the level for the gate and refills both
        // inventories from the records of this pass.
        TapWorld(HeroObjects()[static_cast<std::size_t>(c.hero)]);
        InventoryController::SwapItemThruInventoriesSlotToSlot(&owned, &hero, 0, 0, 1,
                                                               Kervan::BroadcastEventType::SwapTrhuInventory);
        EXPECT_EQ(SlotItem(hero, 0), c.moved ? "Axe" : "-") << c.hero;
        EXPECT_EQ(saver.heroes[static_cast<std::size_t>(c.hero)].weapon, c.moved ? "Axe" : "") << c.hero;
    }
}

}  // namespace
}  // namespace heroes_test
