/*
 * The named report methods build two parallel parameter lists and hand them to Report, which sends
 * to both services. The first instance claims the static pointer and starts attribution; OnStart
 * then subscribes to the play-time timer and sets it going. MinutePassed and DayPassed are the
 * handlers of that timer and bypass Report. A duplicate is marked by copy_ so that it stays idle
 * until it is gone.
 */
#include "game/services/AnalyticsMediatorManager.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/services/DateTime.h"
#include "game/services/ServiceKeys.h"

namespace game {

using Controllers::Global::Analytics::AnalyticsTimerService;
using Controllers::Global::Analytics::TimeCheatPrevention;
using engine::services::Properties;
using engine::services::Services;
using engine::services::TextValues;

engine::Ref<AnalyticsMediatorManager> AnalyticsMediatorManager::instance;

void AnalyticsMediatorManager::OnCreate() {
    if (instance && instance.Get() != this) {
        // The object may live on for a while after Destroy is called, so the flag keeps OnStart
        // and OnApplicationPause from acting on the duplicate.
        copy_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (auto* world = engine::World::CurrentOrNull()) world->DontDestroyOnLoad(gameObject());
    // A duplicate has returned above, so it cannot start attribution a second time.
    Services::Attribution().InitSdk(AttributionDevKey());
    Services::Attribution().StartSdk();
}

void AnalyticsMediatorManager::OnStart() {
    if (copy_) return;
    if (!engine::Preferences::HasKey(StartedDtKey))
        engine::Preferences::SetString(StartedDtKey, std::to_string(ToLocalBinary(UtcNowTicks())));
    AnalyticsTimerService* timer = AnalyticsTimerService::Instance.Get();
    if (!timer) {
        engine::Log::Error("AnalyticsMediatorManager: there is no AnalyticsTimerService; play time is not reported");
        return;
    }
    // Begin can raise both events before it returns, through SessionStart and ReportMinutes. The
    // handlers are therefore connected first; in the other order the reports of that start would
    // be lost.
    timer->OnMinutePassed.Connect(this, &AnalyticsMediatorManager::MinutePassed);
    timer->OnDayPassed.Connect(this, &AnalyticsMediatorManager::DayPassed);
    timer->Begin(std::make_unique<TimeCheatPrevention>());
}

void AnalyticsMediatorManager::OnApplicationPause(bool paused) {
    // A mobile system may end a paused application without further warning, so the stored values
    // go to disk now.
    if (paused && !copy_) engine::Preferences::Flush();
}

void AnalyticsMediatorManager::OnDestroy() {
    // When a duplicate is destroyed, the pointer to the first instance stays in place.
    if (instance.Get() == this) instance = nullptr;
}

void AnalyticsMediatorManager::Report(const std::string& name, const Properties& product,
                                      const TextValues& attribution) {
    Services::ProductAnalytics().LogEvent(name, product);
    Services::Attribution().SendEvent(name, attribution);
}

void AnalyticsMediatorManager::RV_click() { Report("RV_click", {}, {}); }

void AnalyticsMediatorManager::RV_start(const std::string& placement) {
    Report("RV_start", {{"Placement", placement}}, {{"Placement", placement}});
}

void AnalyticsMediatorManager::RV_finish(const std::string& placement) {
    // PROGRESS is a constant 0, sent as a 64-bit integer to one service and as text to the other.
    // The two lists must be kept in step by hand.
    Report("RV_finish", {{"Placement", placement}, {"PROGRESS", std::int64_t{0}}},
           {{"Placement", placement}, {"PROGRESS", "0"}});
    // A missing key reads as 0, so the first finished advert stores 1.
    const int watched = engine::Preferences::GetInt(RewardWatchedKey, 0);
    // The count stops at the top of its range rather than wrapping.
    engine::Preferences::SetInt(RewardWatchedKey, watched < std::numeric_limits<int>::max() ? watched + 1 : watched);
}

void AnalyticsMediatorManager::RV_Temp() { Report("RV_Temp", {}, {}); }

void AnalyticsMediatorManager::RV_error(const std::string& error) {
    Report("RV_error", {{"ErrorCode", error}}, {{"ErrorCode", error}});
}

void AnalyticsMediatorManager::Tutor() { Report("Tutorial", {}, {}); }

void AnalyticsMediatorManager::Progress(const std::string& s) { Report("Progress", {{"Value", s}}, {{"Value", s}}); }

// Attribution takes text values, so the numbers are turned into decimal text: minute 7 of session
// 3 is sent as time "7" and session_n "3".
void AnalyticsMediatorManager::MinutePassed(int currentMinute, int sessionNum) {
    engine::Log::Error(fmt::format("MinutePassed {0} {1}", currentMinute, sessionNum));
    Services::Attribution().SendEvent(
        "timer", {{"time", std::to_string(currentMinute)}, {"session_n", std::to_string(sessionNum)}});
}

// Uses the same event name as MinutePassed; the keys beginning with 24h tell the two apart. The
// time value is whole minutes of play over all runs, not minutes of that day.
void AnalyticsMediatorManager::DayPassed(int daysNumber, int time, int sessionNum) {
    engine::Log::Error(fmt::format("DayPassed {0} {1} {2}", daysNumber, time, sessionNum));
    // The last key ends with a space: the name the attribution reports are read by.
    Services::Attribution().SendEvent("timer", {{"24h_count", std::to_string(daysNumber)},
                                                {"24h_time", std::to_string(time)},
                                                {"24h_sessions ", std::to_string(sessionNum)}});
}

}  // namespace game
