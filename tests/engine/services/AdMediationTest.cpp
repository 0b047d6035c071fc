// The ad-mediation service: notifications delivered from the frame in the order posted, the
// local adverts' timing and failures, the scripted service of tests, and the local settings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "../storage/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/LocalAds.h"
#include "engine/services/ScriptedAds.h"
#include "engine/services/Services.h"

using namespace engine::services;
using Texts = std::vector<std::string>;

namespace {

const std::string kUnit = "0123456789abcdef";

// Writes down every notification as a line.
struct Listener : engine::Object {
    // Lines in the order of arrival, since the last Take().
    Texts heard;
    // Connects to signals of the given service, so the tests create the listener after the service
    // and it is destroyed first.
    explicit Listener(AdMediation& ads) {
        ads.OnSdkInitialized.Connect(this, &Listener::Initialized);
        ads.OnRewardedAdLoaded.Connect(this, &Listener::Loaded);
        ads.OnRewardedAdLoadFailed.Connect(this, &Listener::LoadFailed);
        ads.OnRewardedAdDisplayed.Connect(this, &Listener::Displayed);
        ads.OnRewardedAdClicked.Connect(this, &Listener::Clicked);
        ads.OnRewardedAdRevenuePaid.Connect(this, &Listener::Paid);
        ads.OnRewardedAdHidden.Connect(this, &Listener::Hidden);
        ads.OnRewardedAdDisplayFailed.Connect(this, &Listener::DisplayFailed);
        ads.OnRewardedAdReceivedReward.Connect(this, &Listener::Rewarded);
    }
    void Initialized() { heard.push_back("initialized"); }
    void Loaded(const AdInfo& i) { heard.push_back("loaded " + i.adUnitId); }
    void LoadFailed(const std::string& unit, const AdError& e) {
        heard.push_back("load failed " + unit + " " + std::to_string(e.code));
    }
    // The cast drops the fraction, so a length of 5.0 reads "displayed 5s".
    void Displayed(const AdInfo& i) { heard.push_back("displayed " + std::to_string(int(i.durationSeconds)) + "s"); }
    void Clicked(const AdInfo&) { heard.push_back("clicked"); }
    // Only the sign is written down, so the tests do not depend on the amount paid.
    void Paid(const AdInfo& i) { heard.push_back(i.revenue > 0 ? "paid" : "paid nothing"); }
    void Hidden(const AdInfo&) { heard.push_back("hidden"); }
    void DisplayFailed(const AdError& e, const AdInfo&) { heard.push_back("display failed " + std::to_string(e.code)); }
    void Rewarded(const AdReward& r, const AdInfo&) { heard.push_back("reward " + std::to_string(r.amount)); }
    // Hands over the lines and leaves an empty list, so each check sees only what arrived since
    // the one before.
    Texts Take() { return std::exchange(heard, {}); }
};

TEST(AdMediationTest, ANotificationWaitsForItsDeliveryAndOnesPostedMeanwhileWaitForTheNext) {
    ScriptedAds ads;
    Listener l(ads);
    // Posted first but due a second later, so the initialized notification below overtakes it.
    ads.Loaded(kUnit, 1.0);
    ads.Initialized();
    EXPECT_TRUE(l.heard.empty()) << "nothing arrives inside the call";
    // Readiness changes with the delivery of the notification, not with the posting of it.
    EXPECT_FALSE(ads.IsRewardedAdReady(kUnit));
    ads.Advance(0.5);
    EXPECT_EQ(l.Take(), (Texts{"initialized"}));
    EXPECT_TRUE(ads.IsInitialized());
    // Reaches 1.0 exactly; a notification is delivered when its time is reached, not only once it
    // has passed.
    ads.Advance(0.5);
    EXPECT_EQ(l.Take(), (Texts{"loaded " + kUnit}));
    EXPECT_TRUE(ads.IsRewardedAdReady(kUnit));

    // Due together: by time, then in the order posted; what a handler posts waits.
    ads.Hidden(kUnit, 0.2);
    // Shares its time of 0.1 with the next one, so the order of these two lines decides which is
    // heard first. The hidden notification was posted before both, but at 0.2 it comes last.
    ads.Clicked(kUnit, 0.1);
    ads.Displayed(kUnit, 0, 0.1);
    // A second handler on the same signal, which posts a reward with no delay while Advance(1) is
    // delivering. The reward is already due, yet it must stay pending until the next Advance, even
    // one of 0 seconds.
    ads.OnRewardedAdClicked.Connect(&l, [&ads](const AdInfo&) { ads.Rewarded(kUnit); });
    ads.Advance(1);
    EXPECT_EQ(l.Take(), (Texts{"clicked", "displayed 0s", "hidden"}));
    EXPECT_EQ(ads.Pending(), 1u);
    ads.Advance(0);
    EXPECT_EQ(l.Take(), (Texts{"reward 1"}));
}

TEST(AdMediationTest, ALocalAdvertLoadsAfterItsDelayPlaysItsLengthThenRewardsAndCloses) {
    LocalAds ads({.loadSeconds = 2, .showSeconds = 5});
    Listener l(ads);
    ads.SetSdkKey("key");
    ads.InitializeSdk();
    ads.LoadRewardedAd(kUnit);
    ads.LoadRewardedAd(kUnit);  // already loading: one load
    // Just short of the 2 seconds of loading; the 0.1 further down completes them. If the second
    // request had begun another load, a second "loaded" line would show there.
    ads.Advance(1.9);
    EXPECT_EQ(l.Take(), (Texts{"initialized"}));
    EXPECT_FALSE(ads.IsRewardedAdReady(kUnit));
    ads.Advance(0.1);
    EXPECT_EQ(l.Take(), (Texts{"loaded " + kUnit}));
    EXPECT_TRUE(ads.IsRewardedAdReady(kUnit));

    ads.ShowRewardedAd(kUnit);
    EXPECT_FALSE(ads.IsRewardedAdReady(kUnit)) << "a shown advert is used up";
    // No time passes, but what the show posted without delay is delivered: the display and the
    // payment come at the start of the advert, the reward and the closing at its end.
    ads.Advance(0);
    EXPECT_EQ(l.Take(), (Texts{"displayed 5s", "paid"}));
    EXPECT_TRUE(ads.Showing());
    // 4.9 of the 5 seconds, so nothing may be heard yet; the next 0.1 ends the advert, with the
    // reward ahead of the closing.
    ads.Advance(4.9);
    EXPECT_TRUE(l.heard.empty());
    ads.Advance(0.1);
    EXPECT_EQ(l.Take(), (Texts{"reward 1", "hidden"}));
    EXPECT_FALSE(ads.Showing());

    // Nothing loaded: the show fails at once and nothing is rewarded.
    ads.ShowRewardedAd(kUnit);
    // Twice the length of an advert, so a reward or closing wrongly scheduled by the failed show
    // would be heard as well.
    ads.Advance(10);
    EXPECT_EQ(l.Take(), (Texts{"display failed " + std::to_string(LocalAds::NotReady)}));
}

TEST(AdMediationTest, LocalAdvertsFailAsTheyAreSetTo) {
    struct Case {
        const char* what;
        // failedLoads counts the loads that fail from the first one on: 2 gives two failures and
        // then successes, while -1 makes every load fail.
        LocalAdSettings settings;
        Texts loads;  // the outcome of five loads in a row
        bool showFails;
    };
    const std::string failed = "load failed " + kUnit + " 204", loaded = "loaded " + kUnit;
    const Case cases[] = {
        {"never", {.loadSeconds = 1}, {loaded, loaded, loaded, loaded, loaded}, false},
        {"the first two", {.loadSeconds = 1, .failedLoads = 2}, {failed, failed, loaded, loaded, loaded}, false},
        {"always", {.loadSeconds = 1, .failedLoads = -1}, {failed, failed, failed, failed, failed}, false},
        {"on display", {.loadSeconds = 1, .displayFails = true}, {loaded, loaded, loaded, loaded, loaded}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalAds ads(c.settings);
        Listener l(ads);
        Texts outcomes;
        // Five loads on one service, because the count of failures still to come is carried from
        // load to load.
        for (int i = 0; i < 5; ++i) {
            ads.LoadRewardedAd(kUnit);
            ads.Advance(1);
            Texts heard = l.Take();
            // An assertion that stops the test, since the next line reads the first element. The
            // SDK is not initialized here, so no other line is expected.
            ASSERT_EQ(heard.size(), 1u);
            outcomes.push_back(heard[0]);
            // Only a load that succeeded can be shown. Showing it uses it up, so the next round
            // begins with nothing ready.
            if (ads.IsRewardedAdReady(kUnit)) {
                ads.ShowRewardedAd(kUnit);
                // One step over the whole length delivers everything from the display to the
                // closing, in order. When the display fails, its error is the only line and no
                // reward follows.
                ads.Advance(c.settings.showSeconds);
                heard = l.Take();
                if (c.showFails)
                    EXPECT_EQ(heard, (Texts{"display failed " + std::to_string(LocalAds::DisplayFailed)}));
                else
                    EXPECT_EQ(heard, (Texts{"displayed 5s", "paid", "reward 1", "hidden"}));
                EXPECT_FALSE(ads.IsRewardedAdReady(kUnit));
            }
        }
        EXPECT_EQ(outcomes, c.loads);
    }
}

TEST(AdMediationTest, TheFrameDeliversOnTheUnscaledClockAlsoWhileThePlayIsPaused) {
    engine::World world;
    ScriptedAdsInUse inUse;
    AdDelivery::Of(world);
    // A second system would move the service's clock twice a frame: the 20 frames below would
    // count as 0.8 s instead of 0.4 and the advert would arrive too early.
    AdDelivery::Of(world);  // one system, however often asked for
    Listener l(inUse.ads);
    inUse.ads.Loaded(kUnit, 0.5);
    world.time().timeScale = 0;
    world.RunFrames(20, 0.02);
    EXPECT_TRUE(l.heard.empty());
    // 26 frames of 0.02 make 0.52 s, past the 0.5 s due, although the time scale is 0.
    world.RunFrames(6, 0.02);
    EXPECT_EQ(l.Take(), (Texts{"loaded " + kUnit}));
    EXPECT_EQ(world.time().time, 0.0) << "game time stood still";
}

TEST(AdMediationTest, AScriptedServiceIsInUseWhileItLivesAndRecordsTheCalls) {
    {
        ScriptedAdsInUse inUse;
        EXPECT_EQ(&Services::Ads(), &inUse.ads);
        // Moves the service's clock, so the calls below must be recorded at 3.0 and not at 0.
        inUse.ads.Advance(3);
        Services::Ads().SetSdkKey("k");
        Services::Ads().InitializeSdk();
        Services::Ads().LoadRewardedAd(kUnit);
        Services::Ads().ShowRewardedAd(kUnit);
        // Calls are kept in the order made, counting from 0, so index 2 is the load. The size is
        // asserted first because the lines below index into the list.
        ASSERT_EQ(inUse.ads.calls.size(), 4u);
        EXPECT_EQ(inUse.ads.calls[2].name, "LoadRewardedAd");
        EXPECT_EQ(inUse.ads.calls[2].adUnitId, kUnit);
        EXPECT_EQ(inUse.ads.calls[2].at, 3.0);
        EXPECT_EQ(inUse.ads.CallsOf("ShowRewardedAd").size(), 1u);
        EXPECT_EQ(inUse.ads.sdkKey, "k");
    }
    // Asked for only after the scripted service has gone out of scope; the local adverts must then
    // be in use again.
    AdMediation& fresh = Services::Ads();
    // The pointer form of dynamic_cast gives null for another type, so a wrong service fails the
    // check without throwing.
    EXPECT_NE(dynamic_cast<LocalAds*>(&fresh), nullptr);
}

class LocalAdSettingsTest : public ::testing::Test {
   protected:
    // Environment variables belong to the whole process and win over the settings file. They are
    // cleared before and after each test, so that none set outside or left by a test changes a
    // result.
    LocalAdSettingsTest() { Unset(); }
    ~LocalAdSettingsTest() override { Unset(); }
    static void Unset() {
        for (const auto* s : {&LocalAdLoadSeconds, &LocalAdShowSeconds, &LocalAdFailedLoads, &LocalAdDisplayFails})
            unsetenv(s->environment);
    }
    void WriteSettings(const std::string& text) const {
        testing_support::TempDataFolder::Write(folder.path / SettingsFileName, text);
    }
    engine::LogCapture log;
    testing_support::TempDataFolder folder;
};

TEST_F(LocalAdSettingsTest, NumbersAndFlagsComeFromTheSettingsAndBadOnesKeepTheirDefaults) {
    // Nothing has been written yet, so these are the defaults that the bad values further down
    // must fall back to.
    LocalAdSettings none = LocalAdSettings::FromSettings();
    EXPECT_EQ(none.loadSeconds, 2);
    EXPECT_EQ(none.showSeconds, 5);
    EXPECT_EQ(none.failedLoads, 0);
    EXPECT_FALSE(none.displayFails);

    WriteSettings(
        R"({"localAdLoadSeconds": 0.5, "localAdShowSeconds": "3", "localAdFailedLoads": -1, "localAdDisplayFails": true})");
    // A number given as text counts as a number: "3" is read as 3 seconds. None of the four values
    // may cause a warning.
    LocalAdSettings set = LocalAdSettings::FromSettings();
    EXPECT_EQ(set.loadSeconds, 0.5);
    EXPECT_EQ(set.showSeconds, 3);
    EXPECT_EQ(set.failedLoads, -1);
    EXPECT_TRUE(set.displayFails);
    EXPECT_TRUE(log.Texts().empty());

    // The file still says 0.5, so reading 7 shows which source wins.
    setenv(LocalAdLoadSeconds.environment, "7", 1);
    EXPECT_EQ(LocalAdSettings::FromSettings().loadSeconds, 7) << "the environment first";

    // Must come before the bad values are read, or the 7 would hide the 601 in the file.
    unsetenv(LocalAdLoadSeconds.environment);
    WriteSettings(
        R"({"localAdLoadSeconds": 601, "localAdShowSeconds": "soon", "localAdFailedLoads": -2, "localAdDisplayFails": "yes"})");
    // Each value fails in its own way: 601 is one above the limit, "soon" is no number, -2 is one
    // below the lowest value allowed, and "yes" is text and not a flag.
    LocalAdSettings bad = LocalAdSettings::FromSettings();
    EXPECT_EQ(bad.loadSeconds, 2);
    EXPECT_EQ(bad.showSeconds, 5);
    EXPECT_EQ(bad.failedLoads, 0);
    EXPECT_FALSE(bad.displayFails);
    // Compares the whole list, so each bad value must give one warning, in this order, and one bad
    // value must not keep the others from being read.
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Warning),
        (Texts{R"(The setting "localAdLoadSeconds" is not a number of seconds from 0 to 600; its default is used)",
               R"(The setting "localAdShowSeconds" is not a number of seconds from 0 to 600; its default is used)",
               R"(The setting "localAdFailedLoads" is not a whole number from -1 up; its default is used)",
               R"(The setting "localAdDisplayFails" is not true or false; its default is used)"}));
}

}  // namespace
