/*
 * Begin turns the service on, and SessionStart and SessionEnd then bracket the foreground time.
 * Within a session Update adds the real seconds elapsed to _totalTime, and ReportMinutes looks for
 * a new whole minute; ReportDays runs only when SessionStart counts a new session. _totalTime is a
 * working copy that is stored at SessionEnd, while the report counters are stored as soon as they
 * change. Both reports store their counter before raising the event, so a repeated call finds
 * nothing new.
 */
#include "game/services/AnalyticsTimerService.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game::Controllers::Global::Analytics {

engine::Ref<AnalyticsTimerService> AnalyticsTimerService::Instance;

namespace {

// The last tick of the year 9999: stored times outside 0..this are damaged and read as 0.
constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;
// With both operands brought into this range, the subtraction in WholeMinutes cannot overflow 64
// bits.
Ticks Valid(Ticks t) { return t < 0 || t > kMaxTicks ? 0 : t; }

// Whole minutes from `from` to `to`, cut towards zero; negative when the clock went back.
std::int64_t WholeMinutes(Ticks from, Ticks to) { return (Valid(to) - Valid(from)) / TicksPerMinute; }

int ClampToInt(double v) {
    // Written as a negation so that NaN, which fails every ordered comparison, also gives 0.
    if (!(v > 0)) return 0;
    return v >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(v);
}
// Unlike the double version this one lets negative values through. A clock two days before the
// first run gives day -2 at the default interval, which ReportDays turns away as not above the
// last reported day.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Whole minutes in `seconds` of play.
int MinutesPlayed(double seconds) { return ClampToInt(seconds / AnalyticsTimerService::SecondsPerMinute); }

}  // namespace

void AnalyticsTimerService::OnCreate() {
    Instance = this;
    if (auto* world = engine::World::CurrentOrNull()) world->DontDestroyOnLoad(gameObject());
    _interval = MinutesInDay;
    engine::Log::Info(fmt::format("[AnalyticsTimerService] SetDayInterval {0}", MinutesInDay));
}

void AnalyticsTimerService::SetDayInterval(int interval) {
    engine::Log::Info(fmt::format("[AnalyticsTimerService] Day Interval was set to {0}", interval));
    // Zero and negative values fall back to a full day, because ReportDays divides by the
    // interval.
    _interval = interval > 0 ? interval : MinutesInDay;
}

void AnalyticsTimerService::Begin(std::unique_ptr<TimeCheatPrevention> timeCheatPrevention) {
    engine::Log::Info("[AnalyticsTimerService] Begin");
    _timeCheatPrevention =
        timeCheatPrevention ? std::move(timeCheatPrevention) : std::make_unique<TimeCheatPrevention>();
    // Now needs the clock set just above, so this cannot move up. It must also come before
    // SessionStart, whose ReportDays gives up on a first-run date of 0.
    if (Valid(_firstRunDate.Value()) == 0) _firstRunDate.SetValue(Now());
    _isInitialized = true;
    SessionStart();
    ReportMinutes();
}

void AnalyticsTimerService::SessionStart() {
    // A repeated start would reload _totalTime from storage and drop the seconds played since the
    // session began.
    if (_isSessionActive) return;
    engine::Log::Info("[AnalyticsTimerService] Start");
    // Moving the mark to the present keeps the time away out of the total: the next Update
    // measures from here, not from the last frame before the pause.
    _prevTime = engine::Time::realtimeSinceStartup();
    _totalTime = std::max(0.0, _totalTimeStorage.Value());
    // The gap since this time is cut to whole minutes: 4 minutes 59 seconds away gives 4 and
    // continues the old session, while 5 minutes gives 5 and counts a new one.
    _lastSessionTime = _lastSessionTimeStorage.Value();
    // The very first start finds 0 (the year 1) and so counts as session 1.
    if (WholeMinutes(_lastSessionTime, Now()) >= MinSessionPauseMin) {
        // Raised before ReportDays, so that a day report carries the number of the new session.
        _sessionsNum.SetValue(_sessionsNum.Value() + 1);
        ReportDays();
    }
    _isSessionActive = true;
}

void AnalyticsTimerService::SessionEnd() {
    if (!_isSessionActive) return;
    engine::Log::Info("[AnalyticsTimerService] End");
    _totalTimeStorage.SetValue(_totalTime);
    _lastSessionTimeStorage.SetValue(Now());
    _isSessionActive = false;
}

void AnalyticsTimerService::Update() {
    if (!_isSessionActive || !_isInitialized) return;
    const float now = engine::Time::realtimeSinceStartup();
    _totalTime += now - _prevTime;
    _prevTime = now;
    ReportMinutes();
}

void AnalyticsTimerService::ReportMinutes() {
    // 125 seconds of play give minute 2. On a fresh store minute 0 equals the stored default and
    // is not reported, so the reports run from 1 to 59.
    const int currentMinute = MinutesPlayed(_totalTime);
    // A minute skipped by a long frame stays unreported.
    if (currentMinute >= MaxTrackingMinutes || currentMinute == _lastReportedMinutes.Value()) return;
    _lastReportedMinutes.SetValue(currentMinute);
    const int sessions = _sessionsNum.Value();
    OnMinutePassed.Raise(currentMinute, sessions);
    engine::Log::Info(fmt::format("<color=yellow>ReportMinutes</color> OnMinutePassed minutes = {0} sessionsNum = {1}",
                                  currentMinute, sessions));
}

void AnalyticsTimerService::ReportDays() {
    const Ticks firstRun = _firstRunDate.Value();
    if (firstRun == 0) return;
    // Days that passed unseen fold into one report of the latest number.
    const int daysNumber = ClampToInt(WholeMinutes(firstRun, Now()) / _interval);
    // With an interval of 1440, 3000 minutes since the first run give day 2. After 1439 minutes
    // the number is still 0, which is not above the stored default, so nothing is reported.
    if (_lastReportedDay.Value() >= daysNumber) return;
    _lastReportedDay.SetValue(daysNumber);
    // SessionStart has already restored _totalTime, so this covers the play of earlier runs too.
    const int time = MinutesPlayed(_totalTime);
    const int sessions = _sessionsNum.Value();
    OnDayPassed.Raise(daysNumber, time, sessions);
    engine::Log::Info(fmt::format("<color=yellow>ReportDays</color> OnDayPassed daysSpent = {0} totalTimeStorage = {1}",
                                  daysNumber, time) +
                      fmt::format(" sessionsNum = {0}", sessions));
}

void AnalyticsTimerService::OnApplicationPause(bool paused) {
    // Before Begin there is no clock, and SessionStart would reach through a null pointer in Now.
    if (!_isInitialized) return;
    if (paused)
        SessionEnd();
    else
        SessionStart();
}

void AnalyticsTimerService::Shutdown() {
    engine::Log::Info("[AnalyticsTimerService] Shutdown");
    if (Instance.Get() == this) Instance = nullptr;
    // Stores the totals when the service goes away without a pause before it. If a pause has
    // already ended the session, this does nothing.
    SessionEnd();
    if (!_going) engine::Destroy(gameObject());
}

void AnalyticsTimerService::OnDestroy() {
    _going = true;
    // A direct Shutdown has cleared Instance before its Destroy leads here, so it is not run
    // twice. In the other direction _going stops Shutdown from destroying the object again.
    if (Instance) Shutdown();
}

}  // namespace game::Controllers::Global::Analytics
