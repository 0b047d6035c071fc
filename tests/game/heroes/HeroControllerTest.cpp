/*
 * Checks how a saved hero record, the class values, the item bonuses and the level table combine
 * into a hero's health, damage, level and bar. Most tests fill the saved list, let Bind create a
 * hero object and its controller for one record, then change experience, equipment or class
 * bonuses and read the result from the view, the damage taker and the record. Class bonuses reach
 * living heroes through signals on the shared params, so the end of a controller's subscription is
 * tested as well. The last tests cover the class values and the item table on their own.
 */
#include <gtest/gtest.h>

#include "HeroScene.h"
#include "engine/content/Content.h"
#include "game/heroes/ClassParams.h"
#include "game/heroes/HeroController.h"

using namespace engine;
using game::ClassParams;
using game::HeroController;
using game::HeroRecord;
using heroes_test::Hero;

namespace {

// `hero`, `view` and `taker` refer to the hero bound last. A test that binds twice must keep its
// own pointer to the first one.
class HeroControllerTest : public heroes_test::HeroTest {
   protected:
    // The effect is set on the adventurer template before any Bind, so the heroes instantiated
    // from it have it too.
    HeroControllerTest() {
        effectTemplate = &templates->CreateObject("LevelUp");
        adventurer->GetComponent<game::HeroView>()->LevelUpPref = effectTemplate;
    }

    // A hero object for saved record `index`, bound by a new controller.
    HeroController& Bind(int index, ClassParams& params) {
        // The controller gets the list and an index rather than a reference to the record, so
        // `index` must name an existing entry of `saver.heroes`.
        hero = &Instantiate(*adventurer, scene);
        view = ViewOf(hero);
        taker = TakerOf(hero);
        return HeroController::Create(*view, params, HeroRecord(&saver, index), &levelUp, &bonuses);
    }
    int Effects() const {
        int n = 0;
        // An effect already marked for destruction is not counted, even while it is still a child
        // of the hero.
        for (Transform* t : hero->transform().children())
            if (t->gameObject().name() == "LevelUp" && !t->gameObject().destroyRequested()) ++n;
        return n;
    }
    int Damage() const { return hero->GetComponentInChildren<game::AttackMelee>()->damage; }

    GameObject* effectTemplate = nullptr;
    GameObject* hero = nullptr;
    game::HeroView* view = nullptr;
    game::DamageTaker* taker = nullptr;
    ClassParams params{200, 20};
};

// Mail adds 15 to the class's 200 hit points and Sword adds 7 to its 20 damage, giving 215 and 27.
// The label shows the stored level plus one, so level 1 reads "lvl.2".
TEST_F(HeroControllerTest, BindingSetsFullHealthDamageNameIndexLevelAndBar) {
    saver.heroes = {Hero("A"), Hero("B", 1, 50, "Sword", "Mail")};
    Bind(1, params);
    EXPECT_EQ(view->UnitName(), "B");
    EXPECT_EQ(view->Index, 1);
    EXPECT_EQ(view->Lvl(), 1);
    EXPECT_EQ(taker->hitpoints, 215);
    EXPECT_EQ(taker->currentHitpoints, 215);
    EXPECT_EQ(Damage(), 27);
    EXPECT_EQ(view->Level->text, "lvl.2");
    EXPECT_FLOAT_EQ(view->xpBar->Value(), 0.25f);  // 50 of 200
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dmg27"));
    EXPECT_EQ(view->Controller.Get(), view->controller());
}

// A level's threshold is the table entry at its index, and reaching it subtracts that amount. In
// the first row 90 + 30 = 120 pays 100, leaving 20 at level 1. In the second, 350 pays 100 and
// then 200; the top level is kept and 50 remains.
TEST_F(HeroControllerTest, GainingExperienceFollowsTheLevelTable) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> table;
        int level, xp, gain;
        int wantLevel, wantXp;
        bool wantGained;
        int wantEffects;
        const char* wantLabel;
        float wantBar;
    };
    const Case cases[] = {
        {"one threshold crossed", {100, 200}, 0, 90, 30, 1, 20, true, 1, "lvl.2", 20.0f / 200},
        {"a large gain carries over into the top level", {100, 200}, 0, 0, 350, 1, 50, true, 1, "lvl.2", 50.0f / 200},
        {"the top level wraps and stays", {100, 200}, 1, 190, 30, 1, 20, false, 0, "lvl.2", 20.0f / 200},
        {"several levels at once show one effect", {10, 10, 10, 10}, 0, 0, 35, 3, 5, true, 1, "lvl.4", 0.5f},
        {"a gain of nothing only refreshes the bar", {100, 200}, 0, 40, 0, 0, 40, false, 0, "lvl.1", 0.4f},
    };
    // Every row binds a fresh hero, and the Destroy and frame at the end remove it before the next
    // row replaces the saved list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelUp.Exp = c.table;
        saver.heroes = {Hero("A", c.level, c.xp)};
        Bind(0, params);
        view->xpBar->Set(0.99f);  // stale, so a refresh shows
        // Drops what binding logged, so the count below covers this gain alone.
        log.Clear();

        view->GetExp(c.gain);

        EXPECT_EQ(saver.heroes[0].level, c.wantLevel);
        EXPECT_EQ(saver.heroes[0].xp, c.wantXp);
        EXPECT_EQ(Effects(), c.wantEffects);
        EXPECT_EQ(log.Count("ShowLevelUp"), c.wantEffects);
        EXPECT_EQ(view->Level->text, c.wantLabel);
        EXPECT_FLOAT_EQ(view->xpBar->Value(), c.wantBar);
        Destroy(*hero);
        Frames(1);
    }
}

// 95 of 100 is not enough, while exactly 100 is: the level rises and no experience is left over.
// TotalXp then gives the new level's threshold, 200.
TEST_F(HeroControllerTest, AddExpReportsWhetherALevelWasGained) {
    levelUp.Exp = {100, 200};
    saver.heroes = {Hero("A", 0, 90)};
    HeroController& c = Bind(0, params);
    EXPECT_FALSE(c.AddExp(5));
    EXPECT_TRUE(c.AddExp(5));
    EXPECT_EQ(c.Lvl(), 1);
    EXPECT_EQ(c.Xp(), 0);
    EXPECT_EQ(c.TotalXp(), 200);
}

// The bonus comes on top of the armour: 215 + 30 = 245. The hero's 180 current points are neither
// refilled nor scaled.
TEST_F(HeroControllerTest, CastleBonusRaisesTheMaximumOfALivingHeroAndKeepsItsCurrentHitPoints) {
    saver.heroes = {Hero("A", 0, 0, "", "Mail")};
    Bind(0, params);
    ASSERT_EQ(taker->hitpoints, 215);
    taker->SetCurrentHp(180);

    params.AddHpBonus(30);
    EXPECT_EQ(taker->hitpoints, 245);
    EXPECT_EQ(taker->currentHitpoints, 180);

    params.AddDmgBonus(4);
    EXPECT_EQ(Damage(), 24);
}

// The record is edited directly, so UpdateParams has to be called for the hero to lose the 15 hit
// points and 7 damage of its items.
TEST_F(HeroControllerTest, UpdateParamsFollowsAChangeOfEquipment) {
    saver.heroes = {Hero("A", 0, 0, "Sword", "Mail")};
    HeroController& c = Bind(0, params);
    ASSERT_EQ(taker->hitpoints, 215);
    saver.heroes[0].armor.clear();
    saver.heroes[0].weapon.clear();
    c.UpdateParams();
    EXPECT_EQ(taker->hitpoints, 200);
    EXPECT_EQ(taker->currentHitpoints, 215);  // stays until the next change of health
    EXPECT_EQ(Damage(), 20);
}

// A controller stops listening in two ways: by Dispose while its hero lives on, or with the
// destruction of its hero. The class value still grows, from 200 by 10 twice to 220, while the
// disposed hero stays at 200.
TEST_F(HeroControllerTest, DisposedOrDestroyedControllersHearNoMoreClassBonuses) {
    saver.heroes = {Hero("A"), Hero("B")};
    HeroController& first = Bind(0, params);
    game::DamageTaker* firstTaker = taker;
    first.Dispose();
    params.AddHpBonus(10);
    EXPECT_EQ(firstTaker->hitpoints, 200);

    Bind(1, params);
    Destroy(*hero);
    Frames(1);
    // No listener may remain, since a leftover one would be called for a destroyed hero by the
    // next bonus.
    EXPECT_EQ(params.OnHpChanged.Count(), 0u);
    params.AddHpBonus(10);  // must not reach the destroyed hero
    EXPECT_EQ(params.Class_Hp(), 220);
}

TEST_F(HeroControllerTest, ExperienceLandsInTheRecordAfterTheSavedListGrew) {
    levelUp.Exp = {100, 200};
    saver.heroes = {Hero("A")};
    Bind(0, params);
    // Hiring heroes moves the records in memory.
    for (int i = 0; i < 64; ++i) saver.heroes.push_back(Hero("hero" + std::to_string(i)));
    // A pointer to the record taken at binding could dangle after the list has grown. 120 points
    // pay the 100 and must leave level 1 and 20 in the first record.
    view->GetExp(120);
    EXPECT_EQ(saver.heroes[0].level, 1);
    EXPECT_EQ(saver.heroes[0].xp, 20);
    // The neighbouring record stays untouched.
    EXPECT_EQ(saver.heroes[1].xp, 0);
}

// 90 + 20 = 110 pays the first 100 and leaves 10 at level 1. The threshold there is 0, which could
// be subtracted without end, so levelling stops with an error and keeps the 10.
TEST_F(HeroControllerTest, ATableWithoutAPositiveThresholdStopsInsteadOfLooping) {
    levelUp.Exp = {100, 0};
    saver.heroes = {Hero("A", 0, 90)};
    HeroController& c = Bind(0, params);
    EXPECT_TRUE(c.AddExp(20));
    EXPECT_EQ(c.Lvl(), 1);
    EXPECT_EQ(c.Xp(), 10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelUpData has no positive threshold for level 1"));
}

// The second effect appears while the first is still up, so each needs its own timer.
TEST_F(HeroControllerTest, EachLevelUpEffectGoesOneSecondAfterItAppeared) {
    levelUp.Exp = {10, 10, 10};
    saver.heroes = {Hero("A")};
    Bind(0, params);
    view->GetExp(10);
    Seconds(0.6);
    view->GetExp(10);
    EXPECT_EQ(Effects(), 2);
    Seconds(0.5);  // 1.1 s after the first
    EXPECT_EQ(Effects(), 1);
    Seconds(0.5);  // 1.1 s after the second
    EXPECT_EQ(Effects(), 0);
}

// Listeners receive the new total and not the increment: 200 + 30 gives 230, then 5 more gives
// 235.
TEST(ClassParamsTest, BonusesAddUpAndAnnounceTheNewClassValue) {
    ClassParams params(200, 20);
    std::vector<int> hp, dmg;
    params.OnHpChanged.Connect([&](int v) { hp.push_back(v); });
    params.OnDmgChanged.Connect([&](int v) { dmg.push_back(v); });
    params.AddHpBonus(30);
    params.AddHpBonus(5);
    params.AddDmgBonus(3);
    EXPECT_EQ(hp, (std::vector<int>{230, 235}));
    EXPECT_EQ(dmg, (std::vector<int>{23}));
    EXPECT_EQ(params.Class_Hp(), 235);
    EXPECT_EQ(params.Class_Dmg(), 23);
}

// AdventurerParams is a static member, with the same base values that the tests above use for
// their own params.
TEST(AdventurerParamsTest, StartWithTheAdventurerBaseValues) {
    EXPECT_EQ(game::SpawnPoint::AdventurerParams.Class_Base_Hp, 200);
    EXPECT_EQ(game::SpawnPoint::AdventurerParams.Class_Base_Dmg, 20);
}

// Names match exactly, case included. A name that is not in the table gives value 0 but index 1,
// not 0.
TEST(ItemBonusProviderTest, LooksRowsUpByItemNameOrByIdentity) {
    heroes_test::TestItem sword, otherSword, mail;
    sword.itemName = "Sword";
    otherSword.itemName = "Sword";
    mail.itemName = "Mail";
    game::ItemBonusProvider table;
    // The rows hold pointers to the items above, which must outlive the table. The two swords
    // differ in value and index, so a result shows which row was found.
    table.itemsList = {{&sword, game::HeroBonusType::Weapon, 7, 2},
                       {&otherSword, game::HeroBonusType::Weapon, 9, 4},
                       {&mail, game::HeroBonusType::Armor, 15, 3}};
    struct Case {
        const char* name;
        int value, index;
    };
    const Case cases[] = {{"Sword", 7, 2}, {"Mail", 15, 3}, {"sword", 0, 1}, {"", 0, 1}, {"Axe", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.GetValue(c.name), c.value);
        EXPECT_EQ(table.GetIndex(c.name), c.index);
    }
    EXPECT_EQ(table.Get("Sword"), &table.itemsList[0]);  // the first row of a name wins
    // Lookup by address reaches the second sword, which its name cannot.
    EXPECT_EQ(table.Get(&otherSword), &table.itemsList[1]);
    // The cast selects the overload that takes an item; a null item finds no row.
    EXPECT_EQ(table.Get(static_cast<const Kervan::Item*>(nullptr)), nullptr);
}

}  // namespace
