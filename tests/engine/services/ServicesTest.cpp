/*
 * Checks the recorders that stand in for the real services in tests. While a ServiceRecorder
 * lives, calls made through Services land in its journal as readable lines; once it is destroyed,
 * the local services answer again and write their file. The recorded social SDK adds switches for
 * how its initialisation ends, and CompleteInit() finishes one that was left pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../storage/TempDataFolder.h"
#include "engine/services/EventFile.h"
#include "engine/services/Services.h"

using namespace engine::services;
using testing_support::TempDataFolder;

namespace {

using Texts = std::vector<std::string>;

TEST(ServicesTest, ARecorderTakesEveryCallWhileItLivesAndTheLocalServicesComeBack) {
    TempDataFolder folder;
    const auto eventFile = folder.path / EventFile::FileName;
    {
        // The inner braces set the recorder's lifetime; the call after them must reach the local
        // services.
        ServiceRecorder recorder;
        Services::ProductAnalytics().LogEvent("RV_start", {{"Placement", std::string("pick")}});
        Services::Attribution().SendEvent("RV_start", {{"Placement", "pick"}});
        Services::ProductAnalytics().Initialize("secret-key");
        EXPECT_EQ(recorder.journal.Texts(), (Texts{
                                                R"(productAnalytics.LogEvent RV_start {Placement="pick"})",
                                                R"(attribution.SendEvent RV_start {Placement="pick"})",
                                                R"(productAnalytics.Initialize {apiKey="given"})",
                                            }));
        // Given a service name, Texts returns that service's lines alone.
        EXPECT_EQ(recorder.journal.Texts(service_names::Attribution),
                  (Texts{R"(attribution.SendEvent RV_start {Placement="pick"})"}));
        // The journal's line says only "given"; the key itself is kept apart, under the service's
        // name, for tests that need to compare it.
        EXPECT_EQ(recorder.journal.keys.at(service_names::ProductAnalytics), "secret-key");
        EXPECT_FALSE(std::filesystem::exists(eventFile));
    }
    Services::Attribution().StartSdk();
    EXPECT_TRUE(std::filesystem::exists(eventFile));
}

TEST(ServicesTest, TheRecordedSocialSdkTakesTheQuickTheSlowAndTheFailingRoad) {
    ServiceRecorder recorder;
    RecordedSocialSdk& social = recorder.social();
    struct Case {
        const char* what;
        bool succeeds, atOnce;
        bool completedBeforeFinish, initializedAtEnd;
    };
    const Case cases[] = {
        {"quick", true, true, true, true},
        {"slow", true, false, false, true},
        {"failing", false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one recorder, so the state left by the case before is reset first.
        social.SetInitialized(false);
        social.initSucceeds = c.succeeds;
        social.completeAtOnce = c.atOnce;
        int completions = 0;
        social.Init([&completions] { ++completions; });
        EXPECT_EQ(completions, c.completedBeforeFinish ? 1 : 0);
        social.CompleteInit();
        social.CompleteInit();  // a second finish has no callback left to run
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(social.IsInitialized(), c.initializedAtEnd);
    }
}

}  // namespace
