// One frame of the default content drawn off screen at the phone size (540 x 960), by the
// software renderer: the scene walk into a draw list alone, and the whole frame (walk, triangles,
// text, into the picture). The goal is a small share of a 60 Hz frame (16.7 ms).
//
// Setups: "default" is the game as it starts (the loading scene hands over to "Main");
// "heroes" is the heroes demo after its three heroes reached their patrol points: a map, the
// units with their bars and labels, and the interface.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Demo.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataPath.h"
#include "engine/window/Offscreen.h"
#include "game/castle/CastleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/heroes/HeroPanelTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/ServiceTypes.h"

using namespace engine;

namespace {

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    app::RegisterDemoTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterCameraTypes();
    RegisterDiTypes();
    game::RegisterFoundationTypes();
    game::RegisterCombatTypes();
    game::RegisterCastleTypes();
    game::RegisterHeroTypes();
    game::RegisterHeroPanelTypes();
    Kervan::RegisterInventoryTypes();
    game::RegisterServiceTypes();
    game::RegisterMonsterTypes();
}

struct Game {
    explicit Game(const char* scene, double seconds) : content(HEARTHOLD_CONTENT_DIR) {
        RegisterOnce();
        auto data = std::filesystem::temp_directory_path() / "hearthold-bench-window";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        SetPersistentDataPath(data.string());
        looks.LoadFolder(content.root() / "looks");
        world.SetSceneSource(content.Scenes(8));
        world.LoadSceneNow(scene);
        world.RunFor(seconds, 1.0 / 60.0);
    }
    LogCapture quiet;
    Content content;
    SpriteLooks looks;
    World world;
};

void Args(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); }

void WalkOnly(benchmark::State& state, const char* scene, double seconds) {
    Game game(scene, seconds);
    Screen::SetSize(540, 960);
    SceneDrawer drawer(game.looks);
    DrawList list;
    for (auto _ : state) {
        drawer.Build(game.world, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
    state.counters["texts"] = static_cast<double>(list.texts.size());
}

void WholeFrame(benchmark::State& state, const char* scene, double seconds) {
    Game game(scene, seconds);
    OffscreenFrame frame(540, 960, game.looks);
    if (!frame.error().empty()) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    frame.Render(game.world);  // the texts' textures are made once, then kept
    for (auto _ : state) frame.Render(game.world);
    state.counters["triangles"] = static_cast<double>(frame.drawList().indices.size() / 3);
}

// The game's own work in one frame (updates, no drawing), with the scene as it stands then.
void UpdateOnly(benchmark::State& state, const char* scene, double seconds) {
    Game game(scene, seconds);
    Screen::SetSize(960, 540);
    for (auto _ : state) game.world.Advance(1.0 / 60.0);
}

BENCHMARK_CAPTURE(WalkOnly, default, "Loading", 3.0)->Name("Draw/default game: scene walk")->Apply(Args);
BENCHMARK_CAPTURE(WholeFrame, default, "Loading", 3.0)->Name("Draw/default game: whole frame")->Apply(Args);
BENCHMARK_CAPTURE(WalkOnly, heroes, "HeroesDemo", 6.0)->Name("Draw/heroes demo: scene walk")->Apply(Args);
BENCHMARK_CAPTURE(WholeFrame, heroes, "HeroesDemo", 6.0)->Name("Draw/heroes demo: whole frame")->Apply(Args);
// The hero panel open with its card, the pointer on an item and its tooltip shown.
BENCHMARK_CAPTURE(WalkOnly, panel, "HeroPanelDemo", 7.0)->Name("Draw/hero panel: scene walk")->Apply(Args);
BENCHMARK_CAPTURE(WholeFrame, panel, "HeroPanelDemo", 7.0)->Name("Draw/hero panel: whole frame")->Apply(Args);
BENCHMARK_CAPTURE(UpdateOnly, heroes, "HeroesDemo", 7.0)->Name("Update/heroes demo: one frame")->Apply(Args);
BENCHMARK_CAPTURE(UpdateOnly, panel, "HeroPanelDemo", 7.0)->Name("Update/hero panel: one frame")->Apply(Args);

}  // namespace
