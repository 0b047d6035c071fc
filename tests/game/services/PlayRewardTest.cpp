// Advert buttons: a press plays the loaded advert and its reward runs the button's calls, each
// step reported; the cover is decided once after enabling, kept by Once until Refresh, and
// forced by the five-hour lock of the OneDay buttons, which survives a restart.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "AdScene.h"
#include "engine/storage/Preferences.h"

using namespace ads_test;
using engine::LogLevel;
using engine::Preferences;
using game::PlayReward;

namespace {

// The tests steer four things by hand: whether an advert is loaded, when a button is enabled, what
// the service says of a shown advert, and the local clock. Nothing moves between these steps
// unless a frame is run.
class PlayRewardTest : public AdSceneTest {
   protected:
    // A scene with its buttons, one frame on: the player has asked for the first advert.
    void Start(std::vector<std::tuple<std::string, bool, bool>> specs) {
        NewScene();
        for (auto& [name, once, oneDay] : specs) Add(name, once, oneDay);
        Frame();
        // Dropped here so that Reports() holds just what the test itself causes, not the calls of
        // the start.
        recorder.journal.Clear();
    }
    Button& B(std::size_t i) { return buttons[i]; }
    // The texts follow the order of the specs given to Start, so entry i belongs to B(i).
    static Texts Covers(const std::deque<Button>& bs) {
        Texts out;
        for (const auto& b : bs) out.push_back(b.covered() ? "covered" : "open");
        return out;
    }
    Texts Covers() const { return Covers(buttons); }
};

TEST_F(PlayRewardTest, AWatchedAdvertReportsClickStartAndFinishWithItsPlacementAndRunsTheReward) {
    Start({{"pick", false, false}});
    AdLoads();
    B(0).reward->Play();
    // The press alone pays nothing; the count moves once Watch has let the service grant the
    // reward.
    EXPECT_EQ(spy->boosts, 0);
    Watch();
    EXPECT_EQ(spy->boosts, 1);
    EXPECT_TRUE(B(0).reward->Played);
    EXPECT_TRUE(B(0).covered()) << "the cover goes up with the reward";
    // Each event goes out twice, to product analytics first and then to attribution. PROGRESS is a
    // number for the first and a text for the second, hence the quotes around its 0 in the last
    // line.
    EXPECT_EQ(Reports(), (Texts{
                             "productAnalytics.LogEvent RV_click {}",
                             "attribution.SendEvent RV_click {}",
                             R"(productAnalytics.LogEvent RV_start {Placement="pick"})",
                             R"(attribution.SendEvent RV_start {Placement="pick"})",
                             R"(productAnalytics.LogEvent RV_finish {Placement="pick", PROGRESS=0})",
                             R"(attribution.SendEvent RV_finish {Placement="pick", PROGRESS="0"})",
                         }));
    EXPECT_EQ(Preferences::GetInt(game::AnalyticsMediatorManager::RewardWatchedKey), 1);
    EXPECT_FALSE(Preferences::HasKey(PlayReward::RewardEnergyKey)) << "not a OneDay button";
}

TEST_F(PlayRewardTest, APressWithNothingLoadedOnlyReportsTheClickAndRunsTheLoadingCalls) {
    Start({{"pick", false, false}});
    B(0).reward->Play();
    Frame();
    EXPECT_EQ(spy->loadings, 1);
    // No show request means no RV_start either: that event belongs to an advert that is really
    // shown.
    EXPECT_TRUE(ads().CallsOf("ShowRewardedAd").empty());
    EXPECT_EQ(Reports(), (Texts{"productAnalytics.LogEvent RV_click {}", "attribution.SendEvent RV_click {}"}));
}

TEST_F(PlayRewardTest, AnAdvertClosedBeforeItsRewardPaysNothing) {
    Start({{"pick", false, true}});
    AdLoads();
    B(0).reward->Play();
    // Hidden comes without a Rewarded before it, which is how an advert closed early looks to the
    // player.
    ads().Hidden(kUnit);
    Frame();
    EXPECT_EQ(spy->boosts, 0);
    EXPECT_FALSE(B(0).reward->Played);
    // The stamp is written by the press and not by the reward, so a OneDay button is spent even
    // when the advert pays nothing.
    EXPECT_TRUE(Preferences::HasKey(PlayReward::RewardEnergyKey)) << "the lock started all the same";
}

TEST_F(PlayRewardTest, TheRewardOfAButtonThatIsGoneRunsNothing) {
    Start({{"pick", false, false}});
    AdLoads();
    B(0).reward->Play();
    engine::Destroy(*B(0).object);
    // The frame completes the removal, so the reward arrives when the button is really gone and
    // its callback has to cope with that.
    Frame();
    Watch();
    EXPECT_EQ(spy->boosts, 0);
    // Two events for two services make four reports; a finish would make them six.
    EXPECT_EQ(Reports().size(), 4u) << "click and start, no finish";
}

TEST_F(PlayRewardTest, TheCoverIsDecidedInTheFirstFrameAfterEnablingAndKeptUntilTheNext) {
    Start({{"pick", false, false}});
    EXPECT_EQ(Covers(), (Texts{"covered"})) << "enabled while nothing is loaded";
    AdLoads();
    // Three frames give the button every chance to decide again; it must not, because its one
    // decision was taken in the frame run by Start.
    Frame(3);
    EXPECT_EQ(Covers(), (Texts{"covered"})) << "loaded since, still covered";
    EXPECT_FALSE(B(0).reward->isPlayNewAd);
    log.Clear();
    // Enabling raises isPlayNewAd, and the next frame uses it up to decide the cover. That is why
    // it was false after the frames above and is true here, before Frame.
    Reopen(B(0));
    EXPECT_TRUE(B(0).reward->isPlayNewAd);
    EXPECT_EQ(log.Texts(LogLevel::Warning), (Texts{"PlayReward enabled: pick"}));
    Frame();
    EXPECT_EQ(Covers(), (Texts{"open"}));
    // Used up: uncovered until enabled again.
    B(0).reward->Play();
    // The press has taken the loaded advert and none has replaced it, yet the cover stays open: a
    // change in loading does not reach a button that is already decided.
    Frame(3);
    EXPECT_EQ(Covers(), (Texts{"open"}));
    Reopen(B(0));
    Frame();
    EXPECT_EQ(Covers(), (Texts{"covered"}));
}

TEST_F(PlayRewardTest, AOnceButtonStaysCoveredAfterItsRewardUntilRefreshAndTheNextEnabling) {
    Start({{"once", true, false}, {"again", false, false}});
    AdLoads();
    Reopen(B(0));
    Reopen(B(1));
    Frame();
    EXPECT_EQ(Covers(), (Texts{"open", "open"}));
    B(0).reward->Play();
    Watch();
    EXPECT_EQ(spy->boosts, 1);
    // With an advert loaded again, a missing advert can't be the reason for the cover seen below.
    AdLoads();
    Frame(3);
    EXPECT_EQ(Covers(), (Texts{"covered", "open"})) << "loaded again: Once keeps its cover";
    // Refresh only lifts the hold of Once. The cover itself changes at the next enabling, so both
    // steps are needed, in this order.
    B(0).reward->Refresh();
    Frame(3);
    EXPECT_EQ(Covers(), (Texts{"covered", "open"})) << "refreshed, not yet enabled again";
    Reopen(B(0));
    Frame();
    EXPECT_EQ(Covers(), (Texts{"open", "open"}));

    B(0).reward->Play();
    Watch();
    EXPECT_EQ(spy->boosts, 2) << "and it pays again";
    AdLoads();
    // Both buttons are enabled under the same conditions with an advert loaded, so the different
    // covers can come only from Once.
    Reopen(B(0));
    Reopen(B(1));
    Frame(3);
    EXPECT_EQ(Covers(), (Texts{"covered", "open"})) << "enabled again, not refreshed: still covered";
}

TEST_F(PlayRewardTest, AOneDayPressAtTenLocksEveryOneDayButtonUntilFifteenLocalTime) {
    // The lock lasts five hours from the press: 10:00 plus 5 h gives 15:00, the boundary tried
    // below.
    clock.SetLocal(10, 0);
    Start({{"energy", false, true}, {"coins", false, true}, {"pick", false, false}});
    AdLoads();
    for (auto& b : buttons) Reopen(b);
    Frame();
    EXPECT_EQ(Covers(), (Texts{"open", "open", "open"}));
    B(0).reward->Play();
    Watch();
    AdLoads();
    // The pressed button is not enabled again; the others are, while the lock holds.
    Reopen(B(1));
    Reopen(B(2));

    struct Case {
        int hours, minutes;
        Texts covers;
    };
    // The order of the rows matters, because time runs forward and each cover depends on the
    // frames before it.
    const Case cases[] = {
        {10, 1, {"covered", "covered", "open"}},
        {14, 59, {"covered", "covered", "open"}},
        // Unlocked: a button enabled during the lock decides its cover now; the pressed one
        // keeps its cover until it is enabled again.
        {15, 0, {"covered", "open", "open"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes));
        clock.SetLocal(c.hours, c.minutes);
        Frame();
        EXPECT_EQ(Covers(), c.covers);
        // 14:59 is still locked and 15:00 is not, so the end of the lock is exclusive.
        EXPECT_EQ(B(1).reward->OneDayLocked(), c.hours < 15);
    }
    Reopen(B(0));
    Frame();
    EXPECT_EQ(Covers(), (Texts{"open", "open", "open"}));
}

TEST_F(PlayRewardTest, TheLockIsStoredAsALocalBinaryTimeAndHoldsAcrossARestart) {
    clock.SetLocal(10, 0);
    Start({{"energy", false, true}});
    AdLoads();
    B(0).reward->Play();
    const std::string stored = Preferences::GetString(PlayReward::RewardEnergyKey);
    const std::int64_t binary = std::stoll(stored);
    EXPECT_LT(binary, 0) << "the top two bits are 10";
    // The shift is done on the unsigned value so that the top bits 10 come out as 2; a signed
    // shift would carry the sign along and give -2.
    EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, 2u);
    EXPECT_EQ(game::FromLocalBinary(binary), clock.utc) << "the low bits count UTC ticks";
    // BoostTime3 hands back the stored text unchanged.
    EXPECT_EQ(B(0).reward->BoostTime3(), stored);

    clock.SetLocal(12, 0);
    Start({{"energy", false, true}});  // a new run, from the disk
    AdLoads();
    // An advert is loaded and the button freshly enabled, so the stamp of 10:00, two hours old, is
    // all that can cover it.
    Reopen(B(0));
    Frame();
    EXPECT_TRUE(B(0).covered());
    clock.SetLocal(15, 0);
    Reopen(B(0));
    Frame();
    EXPECT_FALSE(B(0).covered());
}

TEST_F(PlayRewardTest, AStampFromAnotherTimeZoneIsReadInTheDeviceOne) {
    // Stored by a device two hours ahead at 10:00 there, read by one at UTC: 08:00 here.
    clock.SetLocal(10, 0);
    // Local 10:00 at two hours ahead is 08:00 UTC, and the lock is counted from this moment.
    const Ticks utcAtPress = clock.utc;
    Start({{"energy", false, true}});
    Preferences::SetString(PlayReward::RewardEnergyKey, std::to_string(game::ToLocalBinary(utcAtPress)));
    clock.offset = 0;
    // 4 h 59 min is 299 minutes after the press, one short of the 300 that end the lock at 13:00
    // UTC. Taking the stamp for 10:00 in the new zone would keep it locked until 15:00.
    clock.utc = utcAtPress + 4 * 60 * game::TicksPerMinute + 59 * game::TicksPerMinute;  // 12:59 UTC
    EXPECT_TRUE(B(0).reward->OneDayLocked());
    clock.utc = utcAtPress + 5 * 60 * game::TicksPerMinute;
    EXPECT_FALSE(B(0).reward->OneDayLocked());
}

TEST_F(PlayRewardTest, AMissingOrUnreadableStampLocksNothing) {
    Start({{"energy", false, true}});
    AdLoads();
    // With no stamp stored the text is "0", which locks nothing.
    EXPECT_EQ(B(0).reward->BoostTime3(), "0");
    EXPECT_FALSE(B(0).reward->OneDayLocked());
    Reopen(B(0));
    Frame();
    EXPECT_FALSE(B(0).covered());

    Preferences::SetString(PlayReward::RewardEnergyKey, "soon");
    // Cleared so that the count covers these three frames alone: one message, not one for each
    // frame.
    log.Clear();
    Frame(3);
    EXPECT_FALSE(B(0).covered());
    EXPECT_EQ(log.Count("Stored value \"rewardEnergy\" is not a number; it is read as 0"), 1) << "said once";
}

}  // namespace
