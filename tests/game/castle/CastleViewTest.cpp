/*
 * Runs a castle through purchases, frames and coin collection and checks its offers, looks,
 * bonuses and payouts. A test fills the saved slots and then calls Start, when the castle shows
 * what is saved and arms its coin timer. Buy changes the saved slots and brings looks and bonuses
 * up to date; Frames, Seconds and UntilPayout let time pass; GetCoin moves the waiting coins to
 * the saved game. Some tests rewrite the slots after Start, which works because offers and bonuses
 * are worked out from the slots as they stand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleScene.h"
#include "engine/core/Time.h"

using namespace engine;
using castle_test::Building;
using game::SavedSlot;

namespace {

// Adds a stopwatch for payouts to the shared castle scene.
class CastleViewTest : public castle_test::CastleSceneTest {
   protected:
    // Frames of `dt` until the waiting coins change or `limit` seconds pass: the seconds run.
    double UntilPayout(double limit, double dt = 0.02) {
        // Any change from this amount ends the wait, so a store holding 50 ends it at 100. If the
        // generator has stopped, the result is about `limit`, and a check for 10 s fails with a
        // limit of 20.
        const int before = castle->accumulatedCoins;
        double run = 0;
        while (castle->accumulatedCoins == before && run < limit) {
            Frames(1, dt);
            run += dt;
        }
        return run;
    }
};

// An offer is a name and the level to be bought next: 0 without a slot, otherwise the saved level
// plus one. With the castle at 2 and the mill at 1 both locks of the barracks hold, so Barracks 0
// joins Castle 3 and Mill 2. The list runs castle, mill, house, barracks, whatever the order of
// the slots.
TEST_F(CastleViewTest, EachBuildingOffersItsNextLevelOnceItsLocksHold) {
    struct Case {
        const char* name;
        std::vector<SavedSlot> saved;
        std::string offers;
    };
    const Case cases[] = {
        {"a new game: build the castle; the house has no lock", {}, "Castle 0, House 0"},
        {"castle built: its next level", {{"Castle", 0}}, "Castle 1, House 0"},
        {"castle at 1 opens the mill", {{"Castle", 1}}, "Castle 2, Mill 0, House 0"},
        {"the barracks wants the mill at 1 as well", {{"Castle", 2}, {"Mill", 0}}, "Castle 3, Mill 1, House 0"},
        {"...and the castle at 2", {{"Castle", 1}, {"Mill", 1}}, "Castle 2, Mill 2, House 0"},
        {"every lock met", {{"Castle", 2}, {"Mill", 1}, {"House", 1}}, "Castle 3, Mill 2, House 2, Barracks 0"},
        {"a built mill whose lock no longer holds offers nothing", {{"Castle", 0}, {"Mill", 2}}, "Castle 1, House 0"},
        {"at the top each building offers one past its last level",
         {{"Barracks", 1}, {"House", 1}, {"Mill", 3}, {"Castle", 2}},
         "Castle 3, Mill 4, House 2, Barracks 2"},
        {"slots of unknown buildings are passed over", {{"Tower", 4}, {"Castle", 0}}, "Castle 1, House 0"},
    };
    saver.savedSlots = {{"Castle", 0}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is started once, so an offer list kept from the round before would fail here.
        saver.savedSlots = c.saved;
        EXPECT_EQ(Offers(), c.offers);
    }
    // The offers name the castle's own records.
    auto offers = castle->GetUpgrades();
    ASSERT_FALSE(offers.empty());
    // Compared by address, so a copy with equal values does not pass.
    EXPECT_EQ(offers[0].building.Get(), &castle->UpgradeCastles[0]);
    EXPECT_TRUE(offers[0].building == castle->Building(0));
}

// The first purchase of a name adds a slot at level 0 and a repeat raises it by one. House, Mill,
// House therefore leaves House at 1 and Mill at 0, behind the castle's old slot.
TEST_F(CastleViewTest, BuyingAppendsANewBuildingAndRaisesABuiltOneByOne) {
    saver.savedSlots = {{"Castle", 1}};
    Start();
    castle->Buy("House");
    castle->Buy("Mill");
    castle->Buy("House");
    ASSERT_EQ(saver.savedSlots.size(), 3u);
    EXPECT_EQ(saver.savedSlots[1].name, "House");  // slots keep the order of first purchase
    EXPECT_EQ(saver.savedSlots[2].name, "Mill");
    EXPECT_EQ(SavedLevel("House"), 1);
    EXPECT_EQ(SavedLevel("Mill"), 0);
    EXPECT_EQ(SavedLevel("Castle"), 1);
}

// Looks replace one another while extras pile up: a mill saved at level 1 shows L1 alone, but both
// Extra0 and Extra1.
TEST_F(CastleViewTest, SavedBuildingsAppearAtStartWithoutTheBuildingAnimation) {
    saver.savedSlots = {{"Mill", 1}};
    Start();
    EXPECT_TRUE(Active(Obj("Castle/Mill")));
    EXPECT_FALSE(Active(Obj("Castle/Castle")));  // never bought
    EXPECT_FALSE(Active(Obj("Castle/Castle/L0")));
    EXPECT_FALSE(Active(Obj("Castle/Mill/L0")));
    EXPECT_TRUE(Active(Obj("Castle/Mill/L1")));
    EXPECT_FALSE(Active(Obj("Castle/Mill/L2")));
    EXPECT_TRUE(Active(Obj("Castle/Mill/Extra0")));
    EXPECT_TRUE(Active(Obj("Castle/Mill/Extra1")));
    EXPECT_FALSE(Active(Obj("Castle/Mill/Extra2")));
    EXPECT_TRUE(Animations().empty());
    EXPECT_EQ(log.Count("AnimateBuilding"), 0);
    EXPECT_TRUE(castleButton->interactable);  // a shown building makes the panel reachable
}

// Going from level 1 to 2 swaps L1 for L2 and adds Extra2. The two extras already standing are
// animated again, which makes five animations and not three.
TEST_F(CastleViewTest, RaisingALevelShowsItsLookAndEveryExtraUpToItAndAnimatesEachShownObject) {
    saver.savedSlots = {{"Castle", 2}, {"Mill", 1}};
    Start();
    castle->Buy("Mill");
    EXPECT_EQ(SavedLevel("Mill"), 2);
    EXPECT_FALSE(Active(Obj("Castle/Mill/L1")));
    EXPECT_TRUE(Active(Obj("Castle/Mill/L2")));
    for (const char* extra : {"Castle/Mill/Extra0", "Castle/Mill/Extra1", "Castle/Mill/Extra2"})
        EXPECT_TRUE(Active(Obj(extra))) << extra;
    // The mill itself, its level-2 look and three extras: one animation each, at their feet.
    const auto anims = Animations();
    EXPECT_EQ(anims.size(), 5u);
    EXPECT_EQ(log.Count("AnimateBuilding"), 5);
    // The castle writes this line at error level, so a check that forbids error lines has to let
    // it through.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnimateBuilding"));
    const Vec3 mill = Obj("Castle/Mill")->transform().position();
    ASSERT_FALSE(anims.empty());
    EXPECT_EQ(anims.front()->transform().position(), (Vec3{mill.x, mill.y - 0.8f, mill.z + 0.1f}));

    // The last level has no extra of its own; those below stay.
    log.Clear();
    castle->Buy("Mill");
    EXPECT_TRUE(Active(Obj("Castle/Mill/L3")));
    EXPECT_FALSE(Active(Obj("Castle/Mill/L2")));
    EXPECT_TRUE(Active(Obj("Castle/Mill/Extra2")));
    EXPECT_EQ(log.Count("AnimateBuilding"), 5);
}

// A look needs its exact level, an extra any level from its own upwards. Level 9 matches none of
// L0 to L3 but still brings out Extra2.
TEST_F(CastleViewTest, ASavedLevelPastTheTableShowsTheExtrasButNoLook) {
    saver.savedSlots = {{"Mill", 9}};
    Start();
    EXPECT_TRUE(Active(Obj("Castle/Mill")));
    for (const char* look : {"Castle/Mill/L0", "Castle/Mill/L1", "Castle/Mill/L2", "Castle/Mill/L3"})
        EXPECT_FALSE(Active(Obj(look))) << look;
    EXPECT_TRUE(Active(Obj("Castle/Mill/Extra2")));
}

// Sums run from level 0 up to and including the saved level, on top of a base of 50 coins, a 10 s
// cycle and a store of 150. Hero places have no base: castle level 0 gives one and level 1 two
// more.
TEST_F(CastleViewTest, BonusesAreSummedOncePerReachedLevel) {
    saver.savedSlots = {{"Castle", 1}, {"Mill", 2}, {"House", 0}};
    Start();
    // Castle 0..1 and Mill 0..2.
    EXPECT_EQ(castle->GenerateCoins(), 50 + 10 + 10 + 5);
    EXPECT_FLOAT_EQ(castle->Duration(), 10.0f - 1.0f);
    EXPECT_EQ(castle->CoinsSafe(), 150 + 30);
    EXPECT_EQ(counter->MaxSpawns, 1 + 2);
    EXPECT_EQ(game::SpawnPoint::AdventurerParams.BonusDmg, 5);
    EXPECT_EQ(game::SpawnPoint::AdventurerParams.BonusHp, 30);

    castle->Buy("Castle");  // level 2: two seconds off the cycle, a larger store
    EXPECT_FLOAT_EQ(castle->Duration(), 10.0f - 3.0f);
    EXPECT_EQ(castle->CoinsSafe(), 150 + 30 + 50);
    // Castle level 2 brings no coins. Counting its lower levels a second time would give 85.
    EXPECT_EQ(castle->GenerateCoins(), 75);
}

// The class values are shared between castles, so a castle may hand over just what its total has
// grown by. House level 0 gives 30 hit points and level 1 makes the total 50, so 20 are added and
// the class stands at 250. Adding the whole total again would give 280.
TEST_F(CastleViewTest, TheAdventurerClassGetsOnlyTheIncreaseOfTheTotals) {
    saver.savedSlots = {{"House", 0}};
    Start();
    std::vector<int> hp, dmg;
    // Connected after Start, so the increase for level 0 is not recorded. The handlers receive the
    // new class value, not the difference.
    game::SpawnPoint::AdventurerParams.OnHpChanged.Connect(castle, [&](int v) { hp.push_back(v); });
    game::SpawnPoint::AdventurerParams.OnDmgChanged.Connect(castle, [&](int v) { dmg.push_back(v); });

    castle->Buy("House");
    EXPECT_EQ(hp, (std::vector<int>{200 + 50}));
    EXPECT_EQ(dmg, (std::vector<int>{20 + 15}));
    castle->UpdateBonuses();
    castle->UpdateBonuses();
    EXPECT_EQ(hp.size(), 1u);
    EXPECT_EQ(dmg.size(), 1u);
    EXPECT_EQ(game::SpawnPoint::AdventurerParams.Class_Hp(), 250);
    EXPECT_EQ(game::SpawnPoint::AdventurerParams.Class_Dmg(), 35);

    // The class values outlive the scene: a castle made again with the same buildings gives
    // nothing twice.
    GameObject& again = scene.CreateObject("CastleAgain");
    auto& second = again.AddComponent<game::CastleView>();
    second.UpgradeCastles = castle->UpgradeCastles;
    second.UpdateBonuses();
    EXPECT_EQ(game::SpawnPoint::AdventurerParams.Class_Hp(), 250);
    EXPECT_EQ(hp.size(), 1u);
    saver.savedSlots = {{"House", 1}, {"Castle", 0}};
    second.UpdateBonuses();
    EXPECT_EQ(hp.size(), 1u);  // the castle adds neither hit points nor damage
    EXPECT_EQ(counter->MaxSpawns, 1);
}

// A purchase raises the limit at once, but heroes follow one per frame while places are free.
// Going from one hero to three takes two frames, and five more frames add nobody.
TEST_F(CastleViewTest, MoreHeroPlacesSpawnTheExtraHeroesOnTheNextFrames) {
    saver.savedSlots = {{"Castle", 0}};
    Start();
    Frames(3);
    EXPECT_EQ(counter->MaxSpawns, 1);
    EXPECT_EQ(HeroObjects().size(), 1u);

    castle->Buy("Castle");  // two more places
    EXPECT_EQ(counter->MaxSpawns, 3);
    EXPECT_EQ(HeroObjects().size(), 1u);
    Frames(1);
    EXPECT_EQ(HeroObjects().size(), 2u);
    Frames(1);
    EXPECT_EQ(HeroObjects().size(), 3u);
    Frames(5);
    EXPECT_EQ(HeroObjects().size(), 3u);
    EXPECT_EQ(saver.heroes.size(), 3u);
}

// The store goes 50, 100, 150 and the generator stops on reaching the cap of 150. A payout falls
// on a frame, so the measured cycle may run over by up to two steps, to 10.04 s.
TEST_F(CastleViewTest, WithoutBonusesACycleLastsJustOverTenSecondsAndTheThirdPayoutStopsTheGenerator) {
    saver.savedSlots = {{"House", 0}};  // hit points and damage only
    Start();
    EXPECT_TRUE(Active(castle->_timer.Get()));
    EXPECT_FALSE(Active(castle->_coin.Get()));

    const double dt = 0.02;
    const double first = UntilPayout(20, dt) + dt;  // the starting frame ran one step already
    // Adding up hundreds of 0.02 steps is inexact, hence the small allowance below ten.
    EXPECT_GT(first, 10.0 - 1e-3);
    EXPECT_LE(first, 10.0 + 2 * dt);
    EXPECT_EQ(castle->accumulatedCoins, 50);
    EXPECT_EQ(castle->_coinAccumulated->text, "50");
    EXPECT_FALSE(Active(castle->_timer.Get()));
    EXPECT_TRUE(Active(castle->_coin.Get()));
    EXPECT_TRUE(castle->_canWork);

    // The coin stays out while further cycles add to it.
    const double second = UntilPayout(20, dt);
    EXPECT_NEAR(second, 10.0, 2 * dt);
    EXPECT_EQ(castle->accumulatedCoins, 100);
    EXPECT_TRUE(Active(castle->_coin.Get()));
    UntilPayout(20, dt);
    EXPECT_EQ(castle->accumulatedCoins, 150);
    EXPECT_FALSE(castle->_canWork);
    Seconds(30);
    EXPECT_EQ(castle->accumulatedCoins, 150);
    EXPECT_EQ(castle->_coinAccumulated->text, "150");
}

// The cap is compared after a payout has been added and the amount is not cut back: 60, 120, 180.
// At 120 there is still room, so a third payout goes in and passes the cap by 30.
TEST_F(CastleViewTest, TheWaitingCoinsPassTheCapByLessThanOnePayout) {
    saver.savedSlots = {{"Castle", 1}};  // 60 a payout, cap 150
    Start();
    Seconds(60);
    EXPECT_EQ(castle->accumulatedCoins, 180);
    EXPECT_FALSE(castle->_canWork);
}

TEST_F(CastleViewTest, CollectingHandsOverTheWaitingCoinsAndStartsAFreshCycle) {
    saver.savedSlots = {{"House", 0}};
    saver.soft = 7;
    Start();
    UntilPayout(20);
    // Three seconds into the next cycle, so a timer that kept running through the collection would
    // pay out after 7 s and not 10.
    Seconds(3);
    ASSERT_EQ(castle->accumulatedCoins, 50);
    coinsLabel->SetText("stale");

    castle->GetCoin();
    EXPECT_EQ(saver.soft, 57);
    EXPECT_EQ(coinsLabel->text, "57");
    EXPECT_EQ(castle->accumulatedCoins, 0);
    EXPECT_EQ(castle->_coinAccumulated->text, "50");  // hidden with the coin, not rewritten
    EXPECT_TRUE(Active(castle->_timer.Get()));
    EXPECT_FALSE(Active(castle->_coin.Get()));
    EXPECT_FLOAT_EQ(castle->_startTime, 0);
    EXPECT_FLOAT_EQ(castle->_coinGenerator->fillAmount, 0);
    // A full new cycle, not the rest of the old one.
    EXPECT_NEAR(UntilPayout(20), 10.0, 0.05);

    // Collecting at the cap sets the generator going again.
    Seconds(40);
    // The cycle measured above left 50; the 40 s since then bring the two payouts that fill the
    // store to 150.
    ASSERT_FALSE(castle->_canWork);
    castle->GetCoin();
    EXPECT_TRUE(castle->_canWork);
    EXPECT_EQ(saver.soft, 57 + 150);
}

TEST_F(CastleViewTest, TheRingFillsWithTheCycleAndStandsStillWhilePausedOrNothingIsBuilt) {
    saver.savedSlots = {{"House", 0}};
    Start();
    Seconds(5);
    EXPECT_NEAR(castle->_coinGenerator->fillAmount, 0.5f, 0.01f);
    // The time scale is global, so it has to go back to 1 before the later steps can let time
    // pass.
    Time::SetTimeScale(0);
    Seconds(20);
    Time::SetTimeScale(1);
    EXPECT_NEAR(castle->_coinGenerator->fillAmount, 0.5f, 0.01f);
    EXPECT_EQ(castle->accumulatedCoins, 0);

    saver.savedSlots.clear();
    Seconds(20);
    EXPECT_EQ(castle->accumulatedCoins, 0);
}

TEST_F(CastleViewTest, TheFirstStartAsksToBuildTheCastleWhichCostsNothing) {
    saver.soft = 0;
    Start();
    EXPECT_TRUE(Active(popUp));
    EXPECT_FALSE(castleButton->interactable);
    // Longer than a cycle: time with nothing built must not count, or the payout after building
    // would come early.
    Seconds(15);
    EXPECT_EQ(castle->accumulatedCoins, 0);  // nothing built, no coins

    castle->BuildCastle();
    ASSERT_EQ(saver.savedSlots.size(), 1u);
    EXPECT_EQ(saver.savedSlots[0].name, "Castle");
    EXPECT_EQ(saver.savedSlots[0].level, 0);
    EXPECT_EQ(saver.soft, 0);
    EXPECT_FALSE(Active(popUp));
    EXPECT_TRUE(castleButton->interactable);
    EXPECT_TRUE(Active(Obj("Castle/Castle/L0")));
    EXPECT_TRUE(Active(Obj("Castle/Castle/Extra0")));
    EXPECT_EQ(counter->MaxSpawns, 1);
    // The timer was armed at start: the first payout is one cycle away.
    EXPECT_NEAR(UntilPayout(20), 10.0, 0.05);
}

// SendMessage looks a method up by its text, so renaming BuildCastle or GetCoin breaks these calls
// at run time, not when compiling.
TEST_F(CastleViewTest, TheBuildButtonAndTheCoinReachTheCastleByMethodName) {
    Start();
    castle->gameObject().SendMessage("BuildCastle");
    EXPECT_EQ(SavedLevel("Castle"), 0);
    UntilPayout(20);
    castle->gameObject().SendMessage("GetCoin");
    EXPECT_EQ(saver.soft, 50);
}

// A cycle lasts 10 s less the times of the reached levels, so a total of 10 would leave it no
// length. The sum covers the whole table, though nothing is saved here.
TEST_F(CastleViewTest, ATimeTableOfTenSecondsOrMoreIsReported) {
    buildings[1].Levels[3].Time = 7;  // 2 + 1 + 7
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "CastleView on 'Castle': the Time of all levels adds up to 10 s; the coin cycle needs it "
                             "below 10 s"));
}

}  // namespace
