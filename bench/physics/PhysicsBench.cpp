// One fixed step of N sensor units standing in touching pairs: a bare Box2D world against the
// same bodies as GameObjects with CircleCollider2D and a contact listener component, stepped by
// the world's frame (one fixed step per frame, contacts handed out). Counters:
//   ns_per_unit      wall time of one step divided by N
//   allocs_per_step  heap allocations per step in steady state (operator new is counted here)
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "AllocationCounter.h"
#include "BareBox2D.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsScene2D.h"

using namespace engine;

namespace {

constexpr float kRadius = 0.5f;
constexpr float kPairGap = 0.6f;  // centres of a pair: touching
constexpr float kSpacing = 3.0f;  // between pairs: apart

b2Vec2 UnitPosition(int i) {
    int pair = i / 2;
    int columns = 100;
    float x = static_cast<float>(pair % columns) * kSpacing + (i % 2 ? kPairGap : 0.0f);
    float y = static_cast<float>(pair / columns) * kSpacing;
    return {x, y};
}

void Report(benchmark::State& state, int n, std::size_t allocs) {
    state.counters["ns_per_unit"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// ---------------------------------------------------------------- bare Box2D

void BareStep(benchmark::State& state, bool moving, bool sleeping = true) {
    const int n = static_cast<int>(state.range(0));
    b2World world({0, 0});
    world.SetContinuousPhysics(false);
    world.SetAllowSleeping(sleeping);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < n; ++i) bodies.push_back(bench::AddSensorBody(world, UnitPosition(i), kRadius));
    int tick = 0;
    auto step = [&] {
        if (moving) {
            // Every unit shuffles a little, as fighters turn and step: placed and woken.
            float dx = (tick++ % 2) ? 0.01f : -0.01f;
            for (b2Body* b : bodies) {
                b2Vec2 p = b->GetPosition();
                b->SetTransform({p.x + dx, p.y}, 0);
                b->SetAwake(true);
            }
        }
        world.Step(0.02f, 1, 1);
    };
    for (int i = 0; i < 60; ++i) step();  // contacts made, sleepers asleep
    std::size_t before = bench::Allocations();
    for (auto _ : state) step();
    Report(state, n, bench::Allocations() - before);
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["touching"] = touching;
}

// ---------------------------------------------------------------- through the engine

// Hears every contact of its unit, as the game's sensors do; counts them.
struct Listener final : Component, TriggerReceiver {
    int stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

// Shuffles its unit a little every fixed step (the moving variant).
struct Shuffle final : Component {
    int tick = 0;
    void FixedUpdate() override {
        Vec3 p = transform().localPosition();
        p.x += (tick++ % 2) ? 0.01f : -0.01f;
        transform().SetLocalPosition(p);
    }
};

void EngineStep(benchmark::State& state, bool moving) {
    const int n = static_cast<int>(state.range(0));
    std::size_t setupStart = bench::Allocations();
    World world;
    Scene& scene = world.CreateScene("Bench");
    std::vector<Listener*> listeners;
    for (int i = 0; i < n; ++i) {
        GameObject& go = scene.CreateObject("Unit");
        b2Vec2 p = UnitPosition(i);
        go.transform().SetPosition({p.x, p.y, 0});
        go.AddComponent<CircleCollider2D>().radius = kRadius;
        listeners.push_back(&go.AddComponent<Listener>());
        if (moving) go.AddComponent<Shuffle>();
    }
    for (int i = 0; i < 60; ++i) world.Advance(0.02);
    // Shows the counter at work: building the scene does allocate.
    state.counters["setup_allocs"] = static_cast<double>(bench::Allocations() - setupStart);
    int before = listeners[0]->stays;
    std::size_t allocsBefore = bench::Allocations();
    for (auto _ : state) world.Advance(0.02);
    Report(state, n, bench::Allocations() - allocsBefore);
    if (listeners[0]->stays - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a stay went missing");
    state.counters["touching"] = PhysicsSystem2D::Of(world).SceneWorld(scene).touchingCount();
}

void Bare(benchmark::State& s) { BareStep(s, false); }
void BareMoving(benchmark::State& s) { BareStep(s, true); }
void BareAwake(benchmark::State& s) { BareStep(s, false, false); }
void Engine(benchmark::State& s) { EngineStep(s, false); }
void EngineMoving(benchmark::State& s) { EngineStep(s, true); }

}  // namespace

BENCHMARK(Bare)
    ->Name("Box2D step/standing pairs")
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareAwake)
    ->Name("Box2D step/standing pairs, never asleep")
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Engine)
    ->Name("Engine fixed step/standing pairs")
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareMoving)
    ->Name("Box2D step/shuffling pairs")
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineMoving)
    ->Name("Engine fixed step/shuffling pairs")
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
