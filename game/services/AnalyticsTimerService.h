#pragma once
// Play time: real time while the application is in the foreground. Counts sessions (a return
// after 5 or more whole minutes away is a new one), tells OnMinutePassed once per whole minute
// of total play during the first hour, and OnDayPassed once whenever a new whole "day" (1440
// minutes unless set) has passed since the first run, at the start of a counted session.
// Its six counters live in the preferences store, so they carry over between runs.
//
// Nothing happens before Begin (the analytics mediator calls it once it has subscribed). A
// pause ends the session and stores the totals; a resume starts one, so time in the
// background is never counted.
//
// A device clock set back gives a negative gap: that return counts no session and no day, and
// since the last reported day is stored, no day is ever reported twice.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/StoredValue.h"
#include "game/services/TimeCheatPrevention.h"

namespace game::Controllers::Global::Analytics {

class AnalyticsTimerService final : public engine::Component {
   public:
    static constexpr int SecondsPerMinute = 60;
    static constexpr int MinSessionPauseMin = 5;
    static constexpr int MinutesInDay = 1440;
    static constexpr int MaxTrackingMinutes = 60;

    static engine::Ref<AnalyticsTimerService> Instance;

    engine::Event<AnalyticsTimerService, int, int> OnMinutePassed;    // (currentMinute, sessionNum)
    engine::Event<AnalyticsTimerService, int, int, int> OnDayPassed;  // (daysNumber, whole minutes played, sessionNum)

    // A null clock is the device's.
    void Begin(std::unique_ptr<TimeCheatPrevention> timeCheatPrevention);
    void SetDayInterval(int interval);
    void Shutdown();

    bool isInitialized() const { return _isInitialized; }
    bool isSessionActive() const { return _isSessionActive; }
    double totalTime() const { return _totalTime; }
    int interval() const { return _interval; }

    void OnCreate() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

   private:
    void SessionStart();
    void SessionEnd();
    void ReportMinutes();
    void ReportDays();
    Ticks Now() const { return _timeCheatPrevention->GetDateTimeUTC(); }

    std::unique_ptr<TimeCheatPrevention> _timeCheatPrevention;
    StoredValue<std::int64_t> _firstRunDate{"AnalyticsTimerService.firstRunDate", 0};
    StoredValue<double> _totalTimeStorage{"AnalyticsTimerService.totalTime", 0};
    StoredValue<std::int32_t> _lastReportedMinutes{"AnalyticsTimerService.lastReportedMinutes", 0};
    StoredValue<std::int32_t> _sessionsNum{"AnalyticsTimerService.numSessions", 0};
    StoredValue<std::int32_t> _lastReportedDay{"AnalyticsTimerService.lastReportedDay", 0};
    StoredValue<std::int64_t> _lastSessionTimeStorage{"AnalyticsTimerService.lastSessionTimeStorage", 0};
    double _totalTime = 0;  // seconds
    float _prevTime = 0;    // real seconds since start-up at the last update
    Ticks _lastSessionTime = 0;
    bool _isSessionActive = false;
    bool _isInitialized = false;
    bool _going = false;  // its object is being destroyed already
    int _interval = MinutesInDay;
};

}  // namespace game::Controllers::Global::Analytics
