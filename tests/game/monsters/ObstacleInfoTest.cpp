// Rocks and the rock panel: a tap on a rock opens the panel and adds the rock's record once; a
// pick, or a watched advert without one, clears the rock, moves the fog and closes the panel;
// cleared rocks stay gone at the next start; heroes reach the hut behind a rock only after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RockScene.h"

using namespace engine;
using Texts = std::vector<std::string>;

namespace {

// Each test fills the saver first and calls Start afterwards, because the scene reads picks,
// records and heroes from it as it is built.
class ObstacleInfoTest : public rocks_test::RockSceneTest {};

TEST_F(ObstacleInfoTest, TheFirstOpeningOfARocksPanelAddsItsRecordAndReopeningFindsIt) {
    saver.picks = 2;
    Start();
    EXPECT_FALSE(PanelShown()) << "hidden when first started";
    EXPECT_EQ(rockPanel->_pickController.Get(), container().Get<game::PickController>().Get()) << "injected";
    EXPECT_EQ(rockPanel->_fogController.Get(), &Fog()) << "injected";

    // The stone has no ObstacleView of its own, so the panel has to find the one on its parent.
    Tap(&rock1->transform().Find("Stone")->gameObject());  // a child of the rock
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(rockPanel->_hv.Get(), rock1->GetComponent<game::ObstacleView>().Get());
    ASSERT_EQ(saver.obstacles.size(), 1u);
    EXPECT_EQ(saver.obstacles[0].name, "Rock1");
    // Index 0 is a rock that was looked at but still stands; clearing it turns the same record to
    // 1.
    EXPECT_EQ(saver.obstacles[0].index, 0);
    EXPECT_EQ(pickCount->text, "2");
    EXPECT_EQ(Icons(), (Texts{"ui/rock_off", "ui/rock_off", "ui/rock_off"}));

    Tap(nullptr);  // the ground
    EXPECT_FALSE(PanelShown());
    Tap(castle ? &castle->gameObject() : nullptr);
    EXPECT_FALSE(PanelShown()) << "not a rock";
    Tap(rock1);
    Tap(rock3);
    // Rock1 already has its record from the first tap, so these three taps add only Rock3's and
    // the list grows from one to two.
    Tap(rock1);
    EXPECT_TRUE(PanelShown());
    ASSERT_EQ(saver.obstacles.size(), 2u) << "one record per rock";
    EXPECT_EQ(saver.obstacles[1].name, "Rock3");
}

TEST_F(ObstacleInfoTest, APickClearsTheRockMovesTheFogAndClosesThePanel) {
    saver.picks = 2;
    Start();
    Tap(rock3);
    rockPanel->UsePick();
    EXPECT_EQ(saver.picks, 1);
    EXPECT_EQ(picksLabel->text, "x1") << "the pick counter follows";
    ASSERT_EQ(saver.obstacles.size(), 1u);
    EXPECT_EQ(saver.obstacles[0].index, 1);
    EXPECT_FALSE(rock3->activeSelf());
    EXPECT_TRUE(rock1->activeSelf());
    EXPECT_FALSE(PanelShown());
    // The first icon lights although the cleared rock is Rock3 with fog index 3, so the icons
    // follow neither the name nor the fog index.
    EXPECT_EQ(Icons(), (Texts{"ui/rock_on", "ui/rock_off", "ui/rock_off"}));
    EXPECT_TRUE(Fog().moving());
    // Rock3 carries fog index 3, so the fog heads for y = 2 * 3 = 6.
    EXPECT_EQ(Fog().target(), FogAt(3));
    Seconds(2.1);
    EXPECT_NEAR(fog->transform().position().y, FogAt(3).y, 1e-4);
    EXPECT_TRUE(Reports().empty()) << "a pick reports nothing";
}

TEST_F(ObstacleInfoTest, WithoutPicksThePickButtonDoesNothingAndAnAdvertClearsTheRockAnyway) {
    saver.picks = 0;
    Start();
    Tap(rock1);
    // With no picks left the call changes nothing and keeps the panel open, so the advert below
    // works on the same shown rock.
    rockPanel->UsePick();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(rock1->activeSelf());
    EXPECT_EQ(saver.obstacles[0].index, 0);
    EXPECT_FALSE(Fog().moving());

    // Called directly, as after a watched advert: it costs no pick, and the rest ends as with a
    // pick. Rock1's fog index 1 sends the fog to y = 2.
    rockPanel->UsePickAds();
    EXPECT_EQ(saver.picks, 0);
    EXPECT_EQ(saver.obstacles[0].index, 1);
    EXPECT_FALSE(rock1->activeSelf());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Fog().target(), FogAt(1));
    EXPECT_EQ(Reports(), (Texts{"productAnalytics.LogEvent RV_Temp {}", "attribution.SendEvent RV_Temp {}"}));
}

TEST_F(ObstacleInfoTest, WithNoRockShownNeitherButtonDoesAnything) {
    // One pick is in hand, so an unchanged count shows that the missing rock stops UsePick, not a
    // lack of picks.
    saver.picks = 1;
    Start();
    rockPanel->UsePick();
    rockPanel->UsePickAds();
    EXPECT_EQ(saver.picks, 1);
    EXPECT_TRUE(saver.obstacles.empty());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ObstacleInfoTest, ClearedRocksAreGoneAtTheNextStartAndInspectedOnesStay) {
    saver.obstacles = {game::ObstacleData("Rock1"), game::ObstacleData("Rock3")};
    // Only this record is marked cleared. Both rocks have records, so a record alone must not hide
    // a rock.
    saver.obstacles[1].index = 1;
    Start();
    EXPECT_TRUE(rock1->activeSelf()) << "only inspected";
    EXPECT_FALSE(rock3->activeSelf()) << "cleared in an earlier run";
}

TEST_F(ObstacleInfoTest, HeroesReachTheHutBehindARockOnlyOnceItIsCleared) {
    saver.picks = 1;
    saver.heroes = {heroes_test::Hero("A"), heroes_test::Hero("B")};
    saver.savedSlots = {{"Castle", 0}};  // one hero place
    Start();
    Seconds(15);
    ASSERT_EQ(HeroObjects().size(), 1u);
    GameObject* first = HeroObjects()[0];
    // The hut is marked and has defenders, so the standing rock is what keeps the hero from
    // getting its provider.
    EXPECT_FALSE(game::NavigationProvider::instance->GetPositionProvider(*first));
    EXPECT_GT(Vec3::Distance(first->transform().position(), meleeSlot), 3) << "at a patrol point";

    Tap(rock1);
    rockPanel->UsePick();
    // The hero already on patrol is offered the hut as soon as the rock is gone, without a new
    // start.
    EXPECT_EQ(game::NavigationProvider::instance->GetPositionProvider(*first).Get(), provider);
    counter->MaxSpawns = 2;  // a second place: the next hero takes the way past the rock
    Seconds(15);
    ASSERT_EQ(HeroObjects().size(), 2u);
    EXPECT_LT(Vec3::Distance(HeroObjects()[1]->transform().position(), meleeSlot), 0.3f);
}

}  // namespace
