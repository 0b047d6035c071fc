// Service keys are settings: they reach the services, and never the log, the local event
// file or the preferences, whichever way they are configured and whatever is wrong with them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "TimerRun.h"
#include "engine/services/EventFile.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/ProductAnalyticsInit.h"
#include "game/services/ServiceKeys.h"
#include "game/services/SocialSdkInit.h"

using namespace analytics_test;
using engine::services::AnalyticsApiKey;
using engine::services::AttributionDevKey;
using testing_support::TempDataFolder;

namespace {

// Uses the local services and not a recorder, because the event file they write is one of the
// places to be searched.
class ServiceKeysTest : public ::testing::Test, protected AnalyticsRuns {
   protected:
    // The base classes are built first, so the temporary data folder is there before the services
    // are chosen.
    ServiceKeysTest() { engine::services::Services::UseLocal(); }
    ~ServiceKeysTest() override {
        // The run has to end before the services it reports to are replaced and the keys are taken
        // away.
        Stop();
        unsetenv(AnalyticsApiKey.environment);
        unsetenv(AttributionDevKey.environment);
        engine::services::Services::UseLocal();
    }
    // The start-up object as content has it, a minute and more of play, every report, a pause.
    void PlayAWhile() {
        GameRun& r = NewRun();
        auto& go = r.scene.CreateObject("Analytics");
        go.AddComponent<AnalyticsTimerService>();
        auto& mediator = go.AddComponent<game::AnalyticsMediatorManager>();
        go.AddComponent<game::ProductAnalyticsInit>();
        go.AddComponent<game::SocialSdkInit>();
        // 61 s in frames of 0.1 s are 610 frames, long enough for the timer event that the first
        // test looks for.
        Play(61);
        mediator.RV_click();
        mediator.RV_start("pick");
        mediator.RV_finish("pick");
        mediator.Tutor();
        mediator.Progress("Hut1");
        r.world.Pause(true);
        // Stop writes the preferences out and closes them, so the files are complete when Places
        // reads them.
        Stop();
    }
    // The three places where a key could leak: the log of all levels, the event file and the
    // preferences file. Call it after PlayAWhile, once the run has stopped.
    std::vector<std::string> Places() const {
        std::vector<std::string> out = log.Texts();
        out.push_back(TempDataFolder::Read(folder.path / engine::services::EventFile::FileName));
        out.push_back(TempDataFolder::Read(folder.PrefsFile()));
        return out;
    }
    void ExpectNowhere(const std::string& key) const {
        // On a failure the whole text is printed, which shows where the key turned up.
        for (const auto& text : Places()) EXPECT_EQ(text.find(key), std::string::npos) << text;
    }
};

TEST_F(ServiceKeysTest, KeysFromTheEnvironmentAreUsedButNeverWrittenOrLogged) {
    // Both keys are well formed, 32 lowercase hexadecimal digits here and 22 letters and digits
    // below, so this test covers the path without warnings.
    const std::string apiKey = "c0ffee00c0ffee00c0ffee00c0ffee00";
    const std::string devKey = "SecretDevKey0123456789";
    setenv(AnalyticsApiKey.environment, apiKey.c_str(), 1);
    setenv(AttributionDevKey.environment, devKey.c_str(), 1);
    PlayAWhile();
    const std::string events = TempDataFolder::Read(folder.path / engine::services::EventFile::FileName);
    // These three finds show that the services ran and that the file was written. Without them an
    // empty file would pass the search for the keys.
    EXPECT_NE(events.find(R"("call":"Initialize","values":{"apiKey":"given"})"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("call":"InitSdk","values":{"devKey":"given"})"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("event":"timer")"), std::string::npos) << events;
    ExpectNowhere(apiKey);
    ExpectNowhere(devKey);
}

TEST_F(ServiceKeysTest, MalformedKeysFromTheSettingsFileAreNeverWrittenOrLogged) {
    // Malformed keys are warned about: the warning must not quote them.
    const std::string apiKey = "NOT-A-HEX-KEY-but-secret";
    // 12 characters and a hyphen: wrong in length and in content.
    const std::string devKey = "short-secret";
    // Written before anything asks for a key. The environment variables are not set in this test,
    // so the values come from this file.
    TempDataFolder::Write(folder.path / engine::services::SettingsFileName,
                          R"({"analyticsApiKey":")" + apiKey + R"(","attributionDevKey":")" + devKey + R"("})");
    EXPECT_EQ(game::ProductAnalyticsApiKey(), apiKey);  // handed on as configured
    EXPECT_EQ(game::AttributionDevKey(), devKey);
    PlayAWhile();
    // At least one and not exactly one, because the key is asked for above and again during play.
    EXPECT_GE(log.Count("The product-analytics API key (\"analyticsApiKey\") is not 32 lowercase hexadecimal digits"),
              1);
    EXPECT_GE(log.Count("The attribution developer key (\"attributionDevKey\") is not 22 letters and digits"), 1);
    // The warnings just counted are part of the searched log, so this also proves that they don't
    // quote the key.
    ExpectNowhere(apiKey);
    ExpectNowhere(devKey);
}

}  // namespace
