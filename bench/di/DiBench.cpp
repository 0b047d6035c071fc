// Signal fires, container lookups and ticks: the per-frame and per-tap costs of the container.
#include <benchmark/benchmark.h>

#include "engine/di/Container.h"

using namespace engine;
using namespace engine::di;

namespace {

struct Picked {
    int amount = 0;
};
struct Purse : Object {
    int total = 0;
    void OnPicked(const Picked& p) { total += p.amount; }
};
template <int N>
struct Filler : Object {};
struct Ticker : Object, Tickable {
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

void FireToInstances(benchmark::State& state) {
    SignalBus bus;
    bus.Declare<Picked>();
    Purse a, b, c;
    bus.Subscribe(a, &Purse::OnPicked);
    bus.Subscribe(b, &Purse::OnPicked);
    bus.Subscribe(c, &Purse::OnPicked);
    for (auto _ : state) bus.Fire(Picked{1});
    benchmark::DoNotOptimize(a.total);
}
BENCHMARK(FireToInstances)->Name("Signal/fire to 3 subscribed instances");

void FireToContainerSingles(benchmark::State& state) {
    Container c;
    c.DeclareSignal<Picked>();
    c.Single<Filler<0>>();
    c.Single<Filler<1>>();
    c.Single<Purse>();
    c.Subscribe<Picked>(&Purse::OnPicked);
    c.Subscribe<Picked>(&Purse::OnPicked);  // the same pair stays one handler
    c.Subscribe<Picked, Purse>([](Purse& p, const Picked& s) { p.total -= s.amount; });
    c.Subscribe<Picked, Purse>([](Purse& p, const Picked& s) { p.total += 2 * s.amount; });
    c.Build();
    for (auto _ : state) c.signals().Fire(Picked{1});
    benchmark::DoNotOptimize(c.Get<Purse>()->total);
}
BENCHMARK(FireToContainerSingles)->Name("Signal/fire to 3 handlers of container singles");

void GetAmongTwentyBindings(benchmark::State& state) {
    Container c;
    [&]<int... I>(std::integer_sequence<int, I...>) { (c.Single<Filler<I>>(), ...); }
    (std::make_integer_sequence<int, 19>{});
    c.Single<Purse>();
    c.Build();
    for (auto _ : state) benchmark::DoNotOptimize(c.Get<Purse>());
}
BENCHMARK(GetAmongTwentyBindings)->Name("Container/Get among 20 bindings");

void TickTen(benchmark::State& state) {
    Container c;
    [&]<int... I>(std::integer_sequence<int, I...>) { (c.Single<Filler<I>>(), ...); }
    (std::make_integer_sequence<int, 10>{});
    for (int i = 0; i < 10; ++i) c.Single<Ticker>().Eager();  // bound ten times on purpose
    c.Build();
    for (auto _ : state) c.Tick();
}
BENCHMARK(TickTen)->Name("Container/Tick 10 ticking instances among 20 bindings");

}  // namespace
