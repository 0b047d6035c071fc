// The ad service's start-up: the SDK key from the settings, then the initialisation; and a
// whole advert played on the local services, after which neither the SDK key nor the ad unit
// is in any log line, any local analytics line or the preferences.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "AdScene.h"
#include "engine/services/EventFile.h"
#include "engine/services/LocalAds.h"
#include "game/services/ServiceKeys.h"

using namespace ads_test;
using engine::LogLevel;
using engine::services::Services;
using testing_support::TempDataFolder;

namespace {

using AdServiceInitTest = AdSceneTest;

TEST_F(AdServiceInitTest, CreationGivesTheConfiguredKeyAndInitialises) {
    NewScene();
    // No frame has run since NewScene, so both calls must come from the creation of the component
    // itself.
    ASSERT_EQ(ads().calls.size(), 2u) << "before the first frame";
    // The order counts: the key is handed over before the SDK is initialised.
    EXPECT_EQ(ads().calls[0].name, "SetSdkKey");
    EXPECT_EQ(ads().calls[1].name, "InitializeSdk");
    EXPECT_EQ(ads().sdkKey, kSdkKey);
    // The scripted service gives its answer only when told to, and the frame after it lets the
    // answer arrive.
    ads().Initialized();
    Frame();
    EXPECT_TRUE(ads().IsInitialized());
    EXPECT_EQ(ads().OnSdkInitialized.Count(), 1u) << "its handler listens";
}

TEST_F(AdServiceInitTest, AMissingOrMalformedSettingIsAWarningThatNamesTheSettingOnly) {
    struct Case {
        const char* sdkKey;
        const char* unit;
        Texts warnings;
    };
    // 85 letters and one "!" make the full 86 characters, so only the check of the characters can
    // reject this key, not the one of its length. The string is declared ahead of the cases
    // because they keep a bare pointer into it.
    const std::string badKey = std::string(85, 'k') + "!";
    // The second unit has the right length of 16 but capital letters. The last key contains both
    // "-" and "_", which are allowed, and expects no warning.
    const Case cases[] = {
        {"",
         "",
         {"No ad-mediation SDK key is set (environment HEARTHOLD_AD_SDK_KEY, or \"adSdkKey\" in settings.json)",
          "No rewarded ad unit is set (environment HEARTHOLD_REWARDED_AD_UNIT_ID, or \"rewardedAdUnitId\" in "
          "settings.json)"}},
        {badKey.c_str(),
         "5F0C3E7A91D2B864",
         {"The ad-mediation SDK key (\"adSdkKey\") is not 86 letters, digits, \"-\" and \"_\"",
          "The rewarded ad unit (\"rewardedAdUnitId\") is not 16 lowercase hexadecimal digits"}},
        {"Vr7Kq2Lm9Xw4Tz1Nb8Hc5Jd3Fg6Ps0Qa2We7Ry4Ui9Op1As5Df8Gh3Jk6Lz0Xc2Vb7Nm4Qw9Er1Ty5Uo8Pi3-_", kUnit.c_str(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sdkKey);
        setenv(engine::services::AdSdkKey.environment, c.sdkKey, 1);
        setenv(engine::services::RewardedAdUnitId.environment, c.unit, 1);
        // Cleared for each case, since the warnings are compared as a complete list.
        log.Clear();
        // The key is read before the unit, and the expected warnings are listed in that same
        // order.
        EXPECT_EQ(game::AdSdkKey(), c.sdkKey);
        EXPECT_EQ(game::RewardedAdUnitId(), c.unit) << "the service gets what was configured";
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
    }
}

TEST_F(AdServiceInitTest, TheShippedDefaultsServeWhenNothingElseIsSet) {
    // The fixture's constructor has set both variables, so they are removed here to let the
    // defaults file answer.
    unsetenv(engine::services::AdSdkKey.environment);
    unsetenv(engine::services::RewardedAdUnitId.environment);
    engine::services::SetDefaultSettingsFile(std::filesystem::path(HEARTHOLD_CONTENT_DIR) / "settings.json");
    const std::string key = game::AdSdkKey();
    const std::string unit = game::RewardedAdUnitId();
    // The defaults file is named only for the two reads; the path is emptied again so that later
    // tests don't find it.
    engine::services::SetDefaultSettingsFile({});
    EXPECT_EQ(key.size(), 86u);
    EXPECT_EQ(unit.size(), 16u);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "both of the right form";
}

// The local services of the game, as the executable uses them.
class AdSecretsTest : public ::testing::Test, protected analytics_test::AnalyticsRuns {
   protected:
    // Here the key and the unit come from a settings file in the data folder, not from the
    // environment. The base class is built before this body runs, so the folder is there to write
    // to.
    AdSecretsTest() : clockScope(clock) {
        Services::UseLocal();
        // Short times keep the test quick, and the two failed loads lead it through the retry
        // messages as well.
        Services::UseAds(std::make_unique<engine::services::LocalAds>(
            engine::services::LocalAdSettings{.loadSeconds = 0.5, .showSeconds = 1, .failedLoads = 2}));
        TempDataFolder::Write(folder.path / engine::services::SettingsFileName,
                              R"({"adSdkKey":")" + kSdkKey + R"(","rewardedAdUnitId":")" + kUnit + R"("})");
    }
    ~AdSecretsTest() override {
        // The run is stopped first, so that its components are gone before the advert service they
        // use is taken away.
        Stop();
        Services::UseAds(nullptr);
    }
    HandDeviceClock clock;
    game::DeviceClock::Scope clockScope;
};

TEST_F(AdSecretsTest, NeitherTheSdkKeyNorTheAdUnitAppearsInAnyLogOrAnalyticsLine) {
    analytics_test::GameRun& r = NewRun();
    r.scene.CreateObject("Analytics").AddComponent<game::AnalyticsMediatorManager>();
    GameObject& adsObject = r.scene.CreateObject("Ads");
    adsObject.AddComponent<game::AdServiceInit>();
    auto& video = adsObject.AddComponent<game::RewardVideo>();
    auto& spy = r.scene.CreateObject("Spy").AddComponent<RewardSpy>();
    auto& button = r.scene.CreateObject("Button").AddComponent<game::PlayReward>();
    button.OneDay = true;
    button.nameRewardVideo = "pick";
    button.PlayedEvent = {{&spy.gameObject(), "Boost", ""}};
    button.LoadingEvent = {{&spy.gameObject(), "Loading", ""}};
    // Two failed loads (2 s and 4 s apart), a press too early, then an advert watched.
    Play(1);
    button.Play();
    // Counted from the start, the loads fail at about 0.5 s and 3 s, with a wait of 2 s between
    // them. After 4 s more the third begins at about 7 s and is done by 7.5 s, inside the 8 s
    // played so far.
    Play(7);
    ASSERT_TRUE(video.IsLoaded());
    button.Play();
    // Two seconds cover the advert's one second on screen.
    Play(2);
    ASSERT_EQ(spy.boosts, 1);
    ASSERT_EQ(spy.loadings, 1);
    // The pause gets the preferences written to disk; the files are read only after the run has
    // stopped.
    r.world.Pause(true);
    Stop();

    const std::string events = TempDataFolder::Read(folder.path / engine::services::EventFile::FileName);
    const std::string prefs = TempDataFolder::Read(folder.PrefsFile());
    // These finds prove that the advert really left its traces in the events, the preferences and
    // the log. Without them the search below would also pass on empty files.
    EXPECT_NE(events.find("RV_finish"), std::string::npos) << events;
    EXPECT_NE(prefs.find("rewardEnergy"), std::string::npos) << prefs;
    EXPECT_TRUE(log.Contains("Show Ads"));
    EXPECT_TRUE(log.Contains("The rewarded advert did not load (error 204); trying again in 4 s"));
    for (const std::string& secret : {kSdkKey, kUnit}) {
        for (const auto& line : log.Texts()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(events.find(secret), std::string::npos);
        EXPECT_EQ(prefs.find(secret), std::string::npos);
    }
}

}  // namespace
