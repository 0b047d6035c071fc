// Raising a component's event: no handler (most units), one, and eight, bound to components'
// methods as the game connects them, and to plain lambdas; with the heap allocations per raise.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Hearer : Component {
    int heard = 0;
    void OnHit(int v) { heard += v; }
};

struct Offerer : Component {
    Event<Offerer, int> onHit;
    void Hit(int v) { onHit.Raise(v); }
};

void RaiseToMethods(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    auto& offerer = scene.CreateObject("O").AddComponent<Offerer>();
    for (int i = 0; i < state.range(0); ++i) {
        auto& h = scene.CreateObject("H").AddComponent<Hearer>();
        offerer.onHit.Connect(&h, &Hearer::OnHit);
    }
    int v = 1;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        offerer.Hit(v);
    }
    state.counters["allocs/raise"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RaiseToMethods)->Name("Event/raise to component methods")->Arg(0)->Arg(1)->Arg(8);

void RaiseToLambdas(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    auto& offerer = scene.CreateObject("O").AddComponent<Offerer>();
    int heard = 0;
    for (int i = 0; i < state.range(0); ++i) offerer.onHit.Connect([&heard](int v) { heard += v; });
    int v = 1;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        offerer.Hit(v);
    }
    state.counters["allocs/raise"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RaiseToLambdas)->Name("Event/raise to lambdas")->Arg(1)->Arg(8);

}  // namespace
