/*
 * Checks the object that passes the game's reports on to two services, product analytics and
 * attribution, against a recorder that stands in for both. Start makes a new run with a timer and
 * a mediator and plays its first frame; a test then calls a report and compares the journal of
 * recorded calls as text. The recorder belongs to the fixture and outlives a run, so tests clear
 * the journal before the calls they want to see alone. Counts and dates that must last from run to
 * run are read from the preferences.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "TimerRun.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/DateTime.h"

using namespace analytics_test;
using engine::LogLevel;
using engine::Preferences;
using game::AnalyticsMediatorManager;
using Texts = std::vector<std::string>;

namespace {

// Handed over through the environment. The journal's text shows only "given" in its place; the
// value itself is kept apart in the journal's keys.
const char* const kDevKey = "Wq4Zt8Kp2Nx6Rb9Lc3Vm7D";

// The key is set before a test makes its first run, and the run is stopped before the key is
// removed again.
class AnalyticsMediatorManagerTest : public ::testing::Test, protected AnalyticsRuns {
   protected:
    AnalyticsMediatorManagerTest() { setenv(engine::services::AttributionDevKey.environment, kDevKey, 1); }
    ~AnalyticsMediatorManagerTest() override {
        Stop();
        unsetenv(engine::services::AttributionDevKey.environment);
    }
    // A run with the start-up object as content places it: the timer, then the mediator.
    AnalyticsMediatorManager& Start() {
        GameRun& r = NewRun();
        auto& go = r.scene.CreateObject("Analytics");
        timer = &go.AddComponent<AnalyticsTimerService>();
        mediator = &go.AddComponent<AnalyticsMediatorManager>();
        // Components get their first start in a frame, so the timer has begun by the time a test
        // receives the mediator.
        r.world.Frame();  // first start
        return *mediator;
    }
    Texts Journal() { return recorder.journal.Texts(); }
    // A file that doesn't exist reads as empty text, which lets a test state that nothing has been
    // written yet.
    std::string PrefsOnDisk() const {
        return std::filesystem::exists(folder.PrefsFile()) ? testing_support::TempDataFolder::Read(folder.PrefsFile())
                                                           : "";
    }

    engine::services::ServiceRecorder recorder;
    AnalyticsTimerService* timer = nullptr;
    AnalyticsMediatorManager* mediator = nullptr;
};

TEST_F(AnalyticsMediatorManagerTest, CreationStartsAttributionWithTheConfiguredKeyAndTheTimerOnFirstStart) {
    Start();
    EXPECT_EQ(AnalyticsMediatorManager::instance.Get(), mediator);
    // The whole journal is compared, so this also holds that no report goes out merely by
    // starting.
    EXPECT_EQ(Journal(), (Texts{R"(attribution.InitSdk {devKey="given"})", "attribution.StartSdk {}"}));
    EXPECT_EQ(recorder.journal.keys.at("attribution"), kDevKey);
    EXPECT_TRUE(timer->isInitialized());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(AnalyticsMediatorManagerTest, EachReportGoesToProductAnalyticsThenToAttribution) {
    Start();
    struct Case {
        const char* what;
        std::function<void(AnalyticsMediatorManager&)> report;
        Texts sent;
    };
    // Each case lists the product analytics call first and the attribution call second. The
    // event's name need not match the method's: Tutor sends "Tutorial". Quotes mark a text value,
    // so PROGRESS=0 is a number and PROGRESS="0" is not.
    const Case cases[] = {
        {"RV_click",
         [](auto& m) { m.RV_click(); },
         {"productAnalytics.LogEvent RV_click {}", "attribution.SendEvent RV_click {}"}},
        {"RV_start",
         [](auto& m) { m.RV_start("x2coins"); },
         {R"(productAnalytics.LogEvent RV_start {Placement="x2coins"})",
          R"(attribution.SendEvent RV_start {Placement="x2coins"})"}},
        {"RV_finish",
         [](auto& m) { m.RV_finish("x2coins"); },
         {R"(productAnalytics.LogEvent RV_finish {Placement="x2coins", PROGRESS=0})",
          R"(attribution.SendEvent RV_finish {Placement="x2coins", PROGRESS="0"})"}},
        {"RV_Temp",
         [](auto& m) { m.RV_Temp(); },
         {"productAnalytics.LogEvent RV_Temp {}", "attribution.SendEvent RV_Temp {}"}},
        {"RV_error",
         [](auto& m) { m.RV_error("no fill"); },
         {R"(productAnalytics.LogEvent RV_error {ErrorCode="no fill"})",
          R"(attribution.SendEvent RV_error {ErrorCode="no fill"})"}},
        {"Tutor",
         [](auto& m) { m.Tutor(); },
         {"productAnalytics.LogEvent Tutorial {}", "attribution.SendEvent Tutorial {}"}},
        {"Progress",
         [](auto& m) { m.Progress("Hut2"); },
         {R"(productAnalytics.LogEvent Progress {Value="Hut2"})", R"(attribution.SendEvent Progress {Value="Hut2"})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Start has already left the two attribution calls in the journal, and each case adds its
        // own, so it is emptied every time.
        recorder.journal.Clear();
        c.report(*AnalyticsMediatorManager::instance);
        EXPECT_EQ(Journal(), c.sent);
    }
    // The product's PROGRESS is a number, the attribution's a text.
    recorder.journal.Clear();
    mediator->RV_finish("p");
    ASSERT_EQ(recorder.journal.calls.size(), 2u);
    // In both calls values[0] is the Placement and values[1] the PROGRESS; calls[0] went to
    // product analytics and calls[1] to attribution.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(recorder.journal.calls[0].values[1].second));
    EXPECT_TRUE(std::holds_alternative<std::string>(recorder.journal.calls[1].values[1].second));
}

TEST_F(AnalyticsMediatorManagerTest, PlayTimeReportsGoToAttributionOnlyAndToTheErrorLog) {
    Start();
    recorder.journal.Clear();
    log.Clear();
    // Both reports use the event name "timer" and differ only in their parameters; the numbers are
    // sent as text.
    mediator->MinutePassed(7, 2);
    mediator->DayPassed(3, 95, 4);
    EXPECT_EQ(Journal(), (Texts{R"(attribution.SendEvent timer {time="7", session_n="2"})",
                                R"(attribution.SendEvent timer {24h_count="3", 24h_time="95", 24h_sessions ="4"})"}));
    // Checked on its own because the space is easily lost in an edit, and a name without it would
    // be another parameter to the receiver.
    EXPECT_EQ(recorder.journal.calls[1].values[2].first, "24h_sessions ");  // with its trailing space
    EXPECT_EQ(log.Texts(LogLevel::Error), (Texts{"MinutePassed 7 2", "DayPassed 3 95 4"}));
}

TEST_F(AnalyticsMediatorManagerTest, TheTimerReportsThroughTheMediator) {
    Start();
    recorder.journal.Clear();
    // 60.5 s pass the first whole minute and no other, so exactly one report is due: minute 1 of
    // session 1.
    Play(60.5);
    EXPECT_EQ(Journal(), (Texts{R"(attribution.SendEvent timer {time="1", session_n="1"})"}));
}

TEST_F(AnalyticsMediatorManagerTest, AnEarnedRewardCountsOverAllRuns) {
    Start();
    mediator->RV_click();
    mediator->RV_start("pick");
    mediator->RV_finish("pick");
    // The fallback of -1 tells a count that was never stored from a stored 0.
    EXPECT_EQ(Preferences::GetInt("rewardWatched", -1), 1);
    mediator->RV_click();  // pressed while no advert is loaded: only the click
    Start();               // a later run
    // The new mediator goes on from the stored 1 and reaches 2. The lone click before it added
    // nothing.
    mediator->RV_finish("pick");
    EXPECT_EQ(Preferences::GetInt("rewardWatched", -1), 2);
    // The count stays at the largest 32-bit int, where one more would overflow.
    Preferences::SetInt("rewardWatched", 2147483647);
    mediator->RV_finish("pick");
    EXPECT_EQ(Preferences::GetInt("rewardWatched", -1), 2147483647);
}

TEST_F(AnalyticsMediatorManagerTest, TheFirstStartIsStoredOnceAsALocalTime) {
    // Taken before the start, so the stored time must lie between this moment and the one read
    // afterwards.
    const game::Ticks before = game::UtcNowTicks();
    Start();
    const std::string first = Preferences::GetString("StartedDt");
    // Read as a signed number, so a mark in the topmost bit makes it negative.
    const long long binary = std::stoll(first);
    EXPECT_LT(binary, 0);  // the local-time mark sits in the top bits
    EXPECT_GE(game::FromLocalBinary(binary), before);
    EXPECT_LE(game::FromLocalBinary(binary), game::UtcNowTicks());
    // A second run finds the stored date and must leave it as it is, since it tells when the game
    // was first started.
    Start();
    EXPECT_EQ(Preferences::GetString("StartedDt"), first);
}

TEST_F(AnalyticsMediatorManagerTest, ASecondMediatorRemovesItselfAndStartsNothing) {
    Start();
    auto& later = run->world.CreateScene("Later");
    auto& go = later.CreateObject("Analytics");
    // Held as a Ref, which can be asked after the object is gone; a plain pointer would dangle
    // once the copy has removed itself.
    engine::Ref<AnalyticsMediatorManager> copy = &go.AddComponent<AnalyticsMediatorManager>();
    recorder.journal.Clear();
    log.Clear();
    run->world.Frame();
    run->world.Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(AnalyticsMediatorManager::instance.Get(), mediator);
    EXPECT_TRUE(Journal().empty());
    // The timer must not be begun a second time by the copy, or its session would be counted
    // again.
    EXPECT_EQ(log.Count("[AnalyticsTimerService] Begin"), 0);
    // The first one stays across a scene load.
    run->world.UnloadScene(run->scene);
    run->world.Frame();
    // The scene it was created in is unloaded by now, so the mediator must not belong to that
    // scene any more.
    EXPECT_EQ(AnalyticsMediatorManager::instance.Get(), mediator);
}

TEST_F(AnalyticsMediatorManagerTest, APauseWritesThePreferencesStoreToDisk) {
    Start();
    Preferences::SetString("note", "kept");
    // Setting a value changes only the store in memory; up to the pause there is no file at all.
    EXPECT_EQ(PrefsOnDisk(), "");
    run->world.Pause(true);
    const std::string file = PrefsOnDisk();
    EXPECT_NE(file.find("\"note\":\"kept\""), std::string::npos) << file;
    // The timer's session end is on disk with it: the timer's object comes first.
    EXPECT_NE(file.find("AnalyticsTimerService.lastSessionTimeStorage"), std::string::npos) << file;
}

TEST_F(AnalyticsMediatorManagerTest, WithoutATimerTheReportsStillWork) {
    GameRun& r = NewRun();
    mediator = &r.scene.CreateObject("Analytics").AddComponent<AnalyticsMediatorManager>();
    r.world.Frame();
    // The missing timer is reported as an error, but the mediator goes on working.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "AnalyticsMediatorManager: there is no AnalyticsTimerService; play time is not reported"));
    recorder.journal.Clear();
    mediator->Tutor();
    // One call for each of the two services, as with a timer present.
    EXPECT_EQ(Journal().size(), 2u);
}

}  // namespace
