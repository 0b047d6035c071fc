// The headless game on the default content: ten minutes of game time, the first-loop script's
// road (castle, coins, upgrades, the goblin camp cleared, its chest) and then the game running
// on, with no window; and Level1 played to its victory. Reported as game seconds per wall second ("speed"); the goal is
// at least 20,000. The argument is the frame length in milliseconds of game time: 16 is the headless runner's default
// 1/60 s, the longer one shows what the frame count costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "GameTypes.h"
#include "ScriptRunner.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiPointer.h"

namespace {

constexpr double kGameSeconds = 600;

// Plays `scriptName` from content/scripts on a new game started in `scene`, then runs the game
// on until `runOnTo` seconds of the run's clock (none when 0).
void PlayFromScene(benchmark::State& state, const char* scene, const char* scriptName, double runOnTo) {
    static const bool registered = (app::RegisterGameTypes(), true);
    (void)registered;
    const double frame = state.range(0) == 16 ? 1.0 / 60.0 : static_cast<double>(state.range(0)) / 1000.0;
    engine::LogCapture quiet;
    const std::filesystem::path contentDir(HEARTHOLD_CONTENT_DIR);
    app::Script script;
    std::string error;
    if (!app::LoadScript((contentDir / "scripts" / scriptName).string(), script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "hearthold-bench-game";
    std::int64_t frames = 0;
    double gameTime = 0, clock = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new game each time: the store of the last one is forgotten with its folder.
        engine::Preferences::Close();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::SetPersistentDataPath(data.string());
        engine::Random::Seed(1);
        engine::Screen::SetSize(540, 960);
        // Its own content too: the castle's bonuses are added to the loaded hero classes.
        auto content = std::make_unique<engine::Content>(contentDir);
        auto world = std::make_unique<engine::World>(nullptr);
        engine::UiPointer::Of(*world);
        world->SetSceneSource(content->Scenes(8));
        world->LoadSceneNow(scene);
        std::ostringstream out, err;
        state.ResumeTiming();

        app::ScriptRun run = app::PlayScript(script, *world, engine::Input::Of(*world), frame, nullptr, out, err);
        frames += run.frames;
        while (world->time().realtime + 1e-9 < runOnTo) {
            world->Advance(frame);
            ++frames;
        }

        state.PauseTiming();
        if (run.exitCode != 0) {
            state.SkipWithError((out.str() + err.str()).c_str());
            break;
        }
        gameTime = world->time().time;
        clock = world->time().realtime;
        world->Quit();
        world.reset();
        content.reset();
        state.ResumeTiming();
    }
    state.counters["speed"] =
        benchmark::Counter(clock * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameTime;  // of the last run: the game's own clock, pauses left out
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}

void FirstLoopThenOn(benchmark::State& state) { PlayFromScene(state, "Loading", "first-loop.txt", kGameSeconds); }

// A tower-defence level to its end: Level1 won with three towers, every wave fought.
void Level1Victory(benchmark::State& state) { PlayFromScene(state, "Level1", "level1-victory.txt", 0); }

}  // namespace

// Up to 50 ms: at 100 ms frames the script's hero-panel step does not come within its wait.
BENCHMARK(FirstLoopThenOn)->Arg(16)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Level1Victory)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
