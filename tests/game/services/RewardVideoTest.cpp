// The advert player: one advert kept loaded, failed loads tried again after a growing delay,
// the next advert loaded as soon as one closes or fails to display, and the reward run once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdScene.h"

using namespace ads_test;
using engine::LogLevel;

namespace {

// Frame hides the one of the base class, so frames run by the tests here last a quarter of a
// second: four make a second, and eight make the first retry delay.
class RewardVideoTest : public AdSceneTest {
   protected:
    void Start() {
        NewScene();
        // The retry delay runs on game time, so the scale has to be 1 before anything is timed.
        run->world.time().timeScale = 1;
        Frame();
    }
    // Fails the load under way; returns the seconds until the player asked for the next one.
    double FailAndWaitForTheRetry() {
        const int loads = Loads();
        ads().LoadFailed(kUnit);
        // One frame lets the player take in the failure, and the delay is measured from the end of
        // that frame.
        Frame();
        const double failedAt = ads().Now();
        // The bound of 1000 frames is 250 s, far beyond the longest delay of 64 s, so a retry that
        // never comes ends the loop.
        for (int i = 0; i < 1000 && Loads() == loads; ++i) Frame();
        // No expected delay is negative, so -1 fails the comparison in the caller.
        if (Loads() == loads) return -1;
        return ads().calls.back().at - failedAt;
    }
    void Frame(int n = 1) {
        // Quarter seconds add up exactly, so the delays can be compared as they are.
        for (int i = 0; i < n; ++i) run->world.Advance(0.25);
    }
};

TEST_F(RewardVideoTest, WhenFirstStartedItBecomesTheInstanceAndLoadsTheConfiguredAdUnit) {
    Start();
    EXPECT_EQ(game::RewardVideo::instance.Get(), video);
    EXPECT_EQ(video->rewardedAdUnitId, kUnit);
    ASSERT_EQ(Loads(), 1);
    EXPECT_EQ(ads().CallsOf("LoadRewardedAd")[0].adUnitId, kUnit);
    EXPECT_FALSE(video->IsLoaded());
    AdLoads();
    EXPECT_TRUE(video->IsLoaded());
    EXPECT_EQ(Loads(), 1) << "a loaded advert is not loaded again";
}

TEST_F(RewardVideoTest, FailedLoadsAreTriedAgainAfterDoublingDelaysUpToAMinuteAndASuccessResets) {
    Start();
    // The delay is 2 to the power of the failure count, held at the sixth power: failure 3 gives 8
    // s, failure 6 gives 64 s, and failures 7 and 8 still give 64 s while retryAttempt goes on
    // counting.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    int failures = 0;
    for (double delay : expected) {
        SCOPED_TRACE(++failures);
        EXPECT_EQ(FailAndWaitForTheRetry(), delay);
        EXPECT_EQ(video->retryAttempt, failures);
    }
    AdLoads();
    EXPECT_EQ(video->retryAttempt, 0);
    // The advert is used: the close loads the next one, whose failure waits two seconds again.
    video->Play([] {});
    Watch();
    // The success has put the count back to 0, so this failure is the first again and waits 2 s,
    // not 64 s.
    EXPECT_EQ(FailAndWaitForTheRetry(), 2);
    EXPECT_EQ(FailAndWaitForTheRetry(), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The rewarded advert did not load (error 204); trying again in 4 s"));
}

TEST_F(RewardVideoTest, TheRetryWaitsForGameTime) {
    Start();
    ads().LoadFailed(kUnit);
    Frame();
    run->world.time().timeScale = 0;  // paused
    // 40 frames are 10 s of real time, five times the delay, and still no load is asked for.
    Frame(40);
    EXPECT_EQ(Loads(), 1);
    run->world.time().timeScale = 1;
    // 8 frames of 0.25 s make the 2 s of game time that the first retry needs.
    Frame(8);
    EXPECT_EQ(Loads(), 2);
}

TEST_F(RewardVideoTest, TheNextAdvertLoadsAtOnceWhenOneClosesOrFailsToDisplay) {
    using engine::services::ScriptedAds;
    struct Case {
        const char* what;
        std::function<void(ScriptedAds&)> say;
        int reloads;
    };
    // The player is not set up anew between the rows, so the loads are compared with the number
    // before each event.
    const Case cases[] = {
        {"closed", [](ScriptedAds& a) { a.Hidden(kUnit); }, 1},
        {"failed to display", [](ScriptedAds& a) { a.DisplayFailed(kUnit); }, 1},
        {"displayed", [](ScriptedAds& a) { a.Displayed(kUnit, 5); }, 0},
        {"clicked", [](ScriptedAds& a) { a.Clicked(kUnit); }, 0},
        {"paid", [](ScriptedAds& a) { a.RevenuePaid(kUnit, 0.02); }, 0},
    };
    Start();
    AdLoads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int loads = Loads();
        c.say(ads());
        Frame();
        EXPECT_EQ(Loads(), loads + c.reloads);
        // Neither a close nor a display failure counts as a failed load, so the next load follows
        // without a delay.
        EXPECT_EQ(video->retryAttempt, 0);
    }
}

TEST_F(RewardVideoTest, PlayShowsTheLoadedAdvertAndItsRewardRunsTheCallbackOnce) {
    Start();
    AdLoads();
    log.Clear();
    int rewards = 0;
    video->Play([&rewards] { ++rewards; });
    EXPECT_EQ(log.Texts(LogLevel::Warning), (Texts{"Show Ads"}));
    ASSERT_EQ(ads().CallsOf("ShowRewardedAd").size(), 1u);
    EXPECT_EQ(ads().CallsOf("ShowRewardedAd")[0].adUnitId, kUnit);
    EXPECT_EQ(rewards, 0) << "the reward comes from the service";
    ads().Displayed(kUnit, 5);
    ads().Rewarded(kUnit);
    ads().Rewarded(kUnit);  // told twice
    Frame();
    EXPECT_EQ(rewards, 1);
    // Both rewards are logged but only the first finds a callback, which is used up by running
    // once.
    EXPECT_EQ(log.Texts(LogLevel::Warning), (Texts{"Show Ads", "Close Ads", "Close Ads"}));
    EXPECT_FALSE(video->OnShow);
}

TEST_F(RewardVideoTest, PlayWithNothingLoadedShowsNothingAndForgetsTheLastCallback) {
    Start();
    AdLoads();
    int first = 0, second = 0;
    video->Play([&first] { ++first; });
    ads().DisplayFailed(kUnit);
    Frame();
    EXPECT_TRUE(video->OnShow) << "a display failure keeps the callback";
    // With nothing loaded, Play drops the callback kept from the first press and does not keep the
    // new one, so a late reward has nothing to run.
    video->Play([&second] { ++second; });  // nothing loaded now
    EXPECT_EQ(ads().CallsOf("ShowRewardedAd").size(), 1u);
    EXPECT_FALSE(video->OnShow);
    ads().Rewarded(kUnit);
    Frame();
    EXPECT_EQ(first + second, 0);
}

TEST_F(RewardVideoTest, AfterADisplayFailureTheNextRewardRunsTheKeptCallbackUnlessPlayReplacedIt) {
    Start();
    AdLoads();
    int first = 0, second = 0;
    video->Play([&first] { ++first; });
    ads().DisplayFailed(kUnit);
    Frame();
    // No Play comes before this reward; it pays through the callback that the display failure left
    // in place.
    ads().Rewarded(kUnit);
    Frame();
    EXPECT_EQ(first, 1);

    AdLoads();
    video->Play([&first] { ++first; });
    ads().DisplayFailed(kUnit);
    Frame();
    AdLoads();
    // This Play replaces the kept callback, so the reward below goes to second and first stays at
    // 1.
    video->Play([&second] { ++second; });
    Watch();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardVideoTest, ARewardThatPlaysTheNextAdvertKeepsItsCallback) {
    Start();
    AdLoads();
    int second = 0;
    // The inner Play stores a new callback while the old one is still running. A player that
    // cleared its callback after the run, and not before it, would lose the new one.
    video->Play([this, &second] { video->Play([&second] { ++second; }); });
    // Without this load the inner Play would find nothing to show and forget its callback.
    ads().Loaded(kUnit);  // the next advert is ready before this one pays
    Watch();
    ASSERT_TRUE(video->OnShow) << "set inside the reward, kept after it";
    EXPECT_EQ(second, 0);
    ads().Rewarded(kUnit);
    Frame();
    EXPECT_EQ(second, 1);
}

}  // namespace
