/*
 * Follows the play-time counter through sessions, minutes and days, on a clock that the tests move
 * by hand. Start makes a run, listens to the timer's two signals and begins it; Play lets time
 * pass in frames, while Away and AwayUntil leave the game and come back later. The signals gather
 * in two lists, which the Take methods hand over and empty. Totals, session numbers and the last
 * reported minute and day live in the preferences, so a new run goes on from the one before.
 * Several tests depend on this and move the clock between Stop and the next Start.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "TimerRun.h"
#include "game/services/AnalyticsTimerService.h"

using namespace analytics_test;
using engine::LogLevel;

namespace {

using Minute = std::pair<int, int>;  // (minute, session)
using Day = std::array<int, 3>;      // (days, minutes played, session)
constexpr Ticks kMinute = game::TicksPerMinute;
constexpr Ticks kDay = game::TicksPerDay;

// Reports are collected in the fixture and not in the timer, so they outlast the run that sent
// them.
class AnalyticsTimerServiceTest : public ::testing::Test, protected AnalyticsRuns {
   protected:
    // A new run of the game with the timer begun, as the mediator begins it.
    AnalyticsTimerService& Start(bool begin = true) {
        GameRun& r = NewRun();
        timer = &r.scene.CreateObject("Analytics").AddComponent<AnalyticsTimerService>();
        // Connected before Begin, because Begin itself can report a day when the player returns
        // after a long time.
        timer->OnMinutePassed.Connect([this](int minute, int session) { minutes.emplace_back(minute, session); });
        timer->OnDayPassed.Connect([this](int days, int time, int session) { days_.push_back({days, time, session}); });
        // Passing false leaves the timer idle, for tests that look at it or change its day
        // interval before it begins.
        if (begin) timer->Begin(Clock());
        return *timer;
    }
    // Hands the list over and leaves it empty, so each check sees only what was reported since the
    // one before.
    std::vector<Minute> TakeMinutes() { return std::exchange(minutes, {}); }
    std::vector<Day> TakeDays() { return std::exchange(days_, {}); }
    // For use after Begin: a missing value is stored as "(none)" in the answer, and std::stoi
    // throws on that.
    static int Sessions() { return std::stoi(Stored("AnalyticsTimerService.numSessions")); }

    AnalyticsTimerService* timer = nullptr;
    std::vector<Minute> minutes;
    std::vector<Day> days_;
};

TEST_F(AnalyticsTimerServiceTest, TheFirstRunCountsSessionOneAndReportsMinuteOneAfterSixtySeconds) {
    Start();
    EXPECT_EQ(AnalyticsTimerService::Instance.Get(), timer);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[AnalyticsTimerService] SetDayInterval 1440", "[AnalyticsTimerService] Begin",
                                        "[AnalyticsTimerService] Start"}));
    EXPECT_EQ(Stored("AnalyticsTimerService.firstRunDate"), std::to_string(kFirstDay));
    EXPECT_EQ(Sessions(), 1);
    EXPECT_TRUE(TakeDays().empty());  // day 0 is no news

    // 59.9 s and 0.2 s stand on either side of the first whole minute. The 30 s played at the end
    // bring the total to 90.1 s, still short of minute 2.
    Play(59.9);
    EXPECT_TRUE(TakeMinutes().empty());
    log.Clear();
    Play(0.2);
    EXPECT_EQ(TakeMinutes(), (std::vector<Minute>{{1, 1}}));
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{"<color=yellow>ReportMinutes</color> OnMinutePassed minutes = 1 sessionsNum = 1"}));
    Play(30);
    EXPECT_TRUE(TakeMinutes().empty());
}

TEST_F(AnalyticsTimerServiceTest, AnAbsenceOfFiveWholeMinutesIsANewSessionAndIsNotPlayTime) {
    struct Case {
        const char* what;
        double away;
        int sessions;
    };
    // The limit lies at exactly 300 s: 299.9 s hold only four whole minutes and continue the
    // session, 300 s hold five and start the next.
    const Case cases[] = {
        {"four minutes", 240, 1},
        {"a breath short of five", 299.9, 1},
        {"five minutes", 300, 2},
        {"an hour", 3600, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stop();
        // The store is wiped so that the sessions of one case aren't counted in the next. The run
        // is stopped before that, because a timer stores its totals when it goes.
        engine::Preferences::DeleteAll();
        engine::Preferences::Flush();
        Start();
        Play(10);
        Away(c.away);
        EXPECT_EQ(Sessions(), c.sessions);
        EXPECT_TRUE(timer->isSessionActive());
        Play(10);
        // 10 s before and 10 s after the absence, whatever its length and whether or not it began
        // a new session.
        EXPECT_NEAR(timer->totalTime(), 20, 1e-3);
    }
}

TEST_F(AnalyticsTimerServiceTest, APauseStoresTheTotalsAndTheEndOfTheSession) {
    Start();
    Play(42);
    log.Clear();
    run->world.Pause(true);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[AnalyticsTimerService] End"}));
    EXPECT_FALSE(timer->isSessionActive());
    EXPECT_EQ(Stored("AnalyticsTimerService.totalTime"), "42");
    // The end of the session is the clock's time at the pause, 42 s after the first start.
    EXPECT_EQ(Stored("AnalyticsTimerService.lastSessionTimeStorage"),
              std::to_string(kFirstDay + 42 * game::TicksPerSecond));
    // The clock runs on in the background, yet neither this jump nor the frames after it may add
    // to the 42 s.
    run->world.manualClock()->Advance(1000);
    Play(1);  // frames in the background change nothing
    EXPECT_NEAR(timer->totalTime(), 42, 1e-3);
    run->world.Pause(true);  // a second pause has no session to end
    EXPECT_EQ(log.Count("[AnalyticsTimerService] End"), 1);
}

TEST_F(AnalyticsTimerServiceTest, MinutesAreReportedOncePerWholeMinuteAcrossRuns) {
    Start();
    Play(90);
    EXPECT_EQ(TakeMinutes(), (std::vector<Minute>{{1, 1}}));

    Stop();
    // Ten minutes exceed the limit of five, so the next run counts as session 2.
    utc += 10 * kMinute;  // the next run is a new session
    Start();
    EXPECT_NEAR(timer->totalTime(), 90, 0.2);
    // The total goes on from the stored 90 s: 25 s more make 115 s, still minute 1, and a further
    // 10 s make 125 s, which is minute 2.
    Play(25);
    EXPECT_TRUE(TakeMinutes().empty());  // minute 1 again is no news
    Play(10);
    EXPECT_EQ(TakeMinutes(), (std::vector<Minute>{{2, 2}}));
}

TEST_F(AnalyticsTimerServiceTest, NothingIsReportedAfterTheFirstHourAlsoInLaterRuns) {
    Start();
    // 3700 s are 61 minutes and 40 seconds, but the reports end at minute 59; minutes 60 and 61
    // are passed in silence.
    Play(3700, 0.5);
    std::vector<Minute> expected;
    for (int m = 1; m < 60; ++m) expected.emplace_back(m, 1);
    EXPECT_EQ(TakeMinutes(), expected);

    Stop();
    utc += kDay / 2;
    Start();
    // The total is now past 66 minutes, and the last reported minute stays at 59.
    Play(300, 0.5);
    EXPECT_TRUE(TakeMinutes().empty());
    EXPECT_EQ(Stored("AnalyticsTimerService.lastReportedMinutes"), "59");
}

TEST_F(AnalyticsTimerServiceTest, MinutesSkippedByALongFrameAreNotReportedLater) {
    Start();
    run->world.time().maximumDeltaTime = 1000;  // real time is never capped anyway
    // A single frame of 130 s jumps from minute 0 to minute 2. Only the minute reached is
    // reported, and minute 1 is dropped. The next 60 s make 190 s, which is minute 3.
    Play(130, 130);
    EXPECT_EQ(TakeMinutes(), (std::vector<Minute>{{2, 1}}));
    Play(60);
    EXPECT_EQ(TakeMinutes(), (std::vector<Minute>{{3, 1}}));
}

TEST_F(AnalyticsTimerServiceTest, AReturnThreeDaysLaterReportsDayThreeOnce) {
    Start();
    // 150 s are two whole minutes, the middle number in the day reports below.
    Play(150);
    Stop();
    log.Clear();
    // Three days and two hours after the first start, which counts as three whole days.
    utc = kFirstDay + 3 * kDay + 2 * 60 * kMinute;
    Start();
    EXPECT_EQ(TakeDays(), (std::vector<Day>{{3, 2, 2}}));  // days 1 and 2 fold into it
    EXPECT_TRUE(log.Contains(
        "<color=yellow>ReportDays</color> OnDayPassed daysSpent = 3 totalTimeStorage = 2 sessionsNum = 2"));
    EXPECT_EQ(Stored("AnalyticsTimerService.lastReportedDay"), "3");

    Away(600);  // a new session on the same day
    EXPECT_EQ(Sessions(), 3);
    EXPECT_TRUE(TakeDays().empty());
    // The day passes while the session is still open, so the absence that follows is 300 s long,
    // just enough for session 4. The report then gives day 4 with the same two minutes played.
    utc += kDay;
    Away(300);
    EXPECT_EQ(TakeDays(), (std::vector<Day>{{4, 2, 4}}));
}

TEST_F(AnalyticsTimerServiceTest, AClockSetBackNeverReportsADayTwice) {
    Start();
    Play(60);
    Stop();
    // One day and one hour after the first start: day 1, with one minute played, in session 2.
    utc = kFirstDay + kDay + 60 * kMinute;
    Start();
    EXPECT_EQ(Sessions(), 2);
    EXPECT_EQ(TakeDays(), (std::vector<Day>{{1, 1, 2}}));

    Stop();
    // The clock now reads earlier than the stored end of the last session, which makes the gap
    // negative.
    utc = kFirstDay + 2 * 60 * kMinute;  // the device's clock is set back by a day
    Start();
    EXPECT_EQ(Sessions(), 2);  // a negative gap is no absence
    EXPECT_TRUE(TakeDays().empty());
    Away(600);  // absences from now on are measured on the new clock
    EXPECT_EQ(Sessions(), 3);
    EXPECT_TRUE(TakeDays().empty());

    AwayUntil(kFirstDay + kDay + 3 * 60 * kMinute);  // past the first report's day again
    EXPECT_EQ(Sessions(), 4);
    EXPECT_TRUE(TakeDays().empty());  // day 1 was told already
    // Only a day later than the last one reported is news: day 2 is told, in session 5, after day
    // 1 came round again in silence.
    utc += kDay;
    Away(600);
    EXPECT_EQ(TakeDays(), (std::vector<Day>{{2, 1, 5}}));
}

TEST_F(AnalyticsTimerServiceTest, TheDayIntervalFallsBackToADayWhenNotPositive) {
    Start(false);
    struct Case {
        int given, interval;
    };
    // Zero and negative values give 1440 minutes, a whole day; any positive value is taken as it
    // is, down to 1. The log line names the value given, not the one in use.
    for (const Case& c : {Case{0, 1440}, Case{-5, 1440}, Case{60, 60}, Case{1, 1}}) {
        log.Clear();
        timer->SetDayInterval(c.given);
        EXPECT_EQ(timer->interval(), c.interval) << c.given;
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[AnalyticsTimerService] Day Interval was set to " +
                                                         std::to_string(c.given)}));
    }
    // Hours as days: a return three hours after the first run is day 3.
    timer->SetDayInterval(60);
    // Begun only now, with the interval of 60 in place of the 1 left by the last case. Three hours
    // are 180 minutes, and 180 / 60 gives day 3, with no minute played and in session 2.
    timer->Begin(Clock());
    Away(3 * 3600);
    EXPECT_EQ(TakeDays(), (std::vector<Day>{{3, 0, 2}}));
}

TEST_F(AnalyticsTimerServiceTest, BeforeBeginNothingIsCountedOrStored) {
    Start(false);
    // Two minutes of play and a ten-minute absence would bring reports and a second session if the
    // timer had begun.
    Play(120);
    Away(600);
    EXPECT_FALSE(timer->isInitialized());
    EXPECT_EQ(timer->totalTime(), 0);
    EXPECT_TRUE(TakeMinutes().empty());
    // "(none)" stands for a key that isn't in the store, so not even a zero was written.
    EXPECT_EQ(Stored("AnalyticsTimerService.numSessions"), "(none)");
    EXPECT_EQ(Stored("AnalyticsTimerService.firstRunDate"), "(none)");
}

TEST_F(AnalyticsTimerServiceTest, DestroyingTheTimerShutsItDownAndStoresTheTotals) {
    Start();
    Play(33);
    log.Clear();
    engine::Destroy(timer->gameObject());
    run->world.Frame();
    // The shutdown comes first and ends the open session, which stores the 33 s.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[AnalyticsTimerService] Shutdown", "[AnalyticsTimerService] End"}));
    EXPECT_FALSE(AnalyticsTimerService::Instance);
    EXPECT_EQ(Stored("AnalyticsTimerService.totalTime"), "33");
}

TEST_F(AnalyticsTimerServiceTest, DamagedStoredValuesReadAsTheirDefaults) {
    // The damaged values are put in after the run is made and before the timer begins, so Start,
    // which does all of this in one go, can't be used here.
    NewRun();
    engine::Preferences::SetString("AnalyticsTimerService.numSessions", "many");
    engine::Preferences::SetString("AnalyticsTimerService.totalTime", "inf");
    // A well-formed 64-bit number, but no usable date: taking it from the present time would
    // overflow. It is replaced by the current time, and no day is reported.
    engine::Preferences::SetString("AnalyticsTimerService.firstRunDate", "-9223372036854775807");
    engine::Preferences::SetString("AnalyticsTimerService.lastSessionTimeStorage", "12x");
    timer = &run->scene.CreateObject("Analytics").AddComponent<AnalyticsTimerService>();
    timer->OnDayPassed.Connect([this](int days, int time, int session) { days_.push_back({days, time, session}); });
    timer->Begin(Clock());
    // "many" reads as 0, and Begin then counts the first session.
    EXPECT_EQ(Sessions(), 1);
    EXPECT_EQ(timer->totalTime(), 0);
    EXPECT_EQ(Stored("AnalyticsTimerService.firstRunDate"), std::to_string(kFirstDay));  // a new first run
    EXPECT_TRUE(TakeDays().empty());
    // Four values are damaged, yet three warnings are expected: a value can be a number in form
    // and still be turned down.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Stored value \"AnalyticsTimerService.numSessions\" is not a number; it is read as its default"));
}

}  // namespace
