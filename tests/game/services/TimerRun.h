#pragma once
// Runs of the game for the analytics tests: each run is a fresh world over the same data
// folder, with a UTC clock the test moves by hand. Play moves real time and the UTC clock
// together; Away pauses the application, lets time pass in the background and resumes it.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "../../engine/storage/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/services/DateTime.h"

namespace analytics_test {

using game::Ticks;
using game::Controllers::Global::Analytics::AnalyticsTimerService;
using game::Controllers::Global::Analytics::TimeCheatPrevention;

// 2025-03-01 00:00:00 UTC.
inline constexpr Ticks kFirstDay = game::UnixEpochTicks + 1'740'787'200LL * game::TicksPerSecond;

class HandClock final : public TimeCheatPrevention {
   public:
    explicit HandClock(const Ticks& now) : now_(&now) {}
    Ticks GetDateTimeUTC() const override { return *now_; }

   private:
    const Ticks* now_;
};

struct GameRun {
    engine::World world;
    engine::Scene& scene = world.CreateScene("Test");
};

class AnalyticsRuns {
   public:
    ~AnalyticsRuns() { Stop(); }

    // Quits the running game the way the executable does, so the next run reads the disk.
    void Stop() {
        if (!run) return;
        run->world.Quit();
        engine::Preferences::Flush();
        run.reset();
        engine::Preferences::Close();
    }
    GameRun& NewRun() {
        Stop();
        run = std::make_unique<GameRun>();
        return *run;
    }
    // Frames of `frame` real seconds; the first one after an absence also spans the absence.
    void Play(double seconds, double frame = 0.1) {
        for (long n = std::lround(seconds / frame); n > 0; --n) run->world.Advance(frame);
        utc += static_cast<Ticks>(seconds * game::TicksPerSecond);
    }
    void Away(double seconds) {
        run->world.Pause(true);
        run->world.manualClock()->Advance(seconds);
        utc += static_cast<Ticks>(seconds * game::TicksPerSecond);
        run->world.Pause(false);
    }
    // Away until the device's clock reads `when` (which need not be later).
    void AwayUntil(Ticks when) {
        run->world.Pause(true);
        utc = when;
        run->world.Pause(false);
    }
    std::unique_ptr<TimeCheatPrevention> Clock() const { return std::make_unique<HandClock>(utc); }
    static std::string Stored(const char* key) { return engine::Preferences::GetString(key, "(none)"); }

    engine::LogCapture log;
    testing_support::TempDataFolder folder;
    Ticks utc = kFirstDay;
    std::unique_ptr<GameRun> run;
};

}  // namespace analytics_test
