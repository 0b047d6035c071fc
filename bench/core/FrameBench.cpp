// One frame over many objects, and the copy of a template.
#include <benchmark/benchmark.h>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Ticks every frame but has nothing to do.
struct Ticking : Component {
    int n = 0;
    void Update() override { benchmark::DoNotOptimize(n); }
};
// Has no per-frame hook at all.
struct Quiet : Component {
    int n = 0;
};

template <class C>
void FrameOver10kObjects(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    for (int i = 0; i < 10000; ++i) {
        GameObject& go = scene.CreateObject("O");
        go.AddComponent<C>();
        go.AddComponent<C>();
        go.AddComponent<C>();
    }
    world.Advance(0.02);  // starts
    for (auto _ : state) world.Advance(0.02);
    state.SetItemsProcessed(state.iterations() * 30000);
}
BENCHMARK(FrameOver10kObjects<Ticking>)
    ->Name("Frame/10k objects x 3 ticking components")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOver10kObjects<Quiet>)
    ->Name("Frame/10k objects x 3 components without frame hooks")
    ->Unit(benchmark::kMicrosecond);

struct Unitish : Component {
    float hitpoints = 100, speed = 2;
    std::string label = "unit";
    std::vector<Vec2> path{{0, 0}, {1, 1}, {2, 2}};
    Ref<Transform> sensor;
    void Describe(Fields& f) override {
        f("hitpoints", hitpoints);
        f("speed", speed);
        f("label", label);
        f("path", path);
        f("sensor", sensor);
    }
};

void TemplateCopy(benchmark::State& state) {
    ComponentRegistry::Instance().Register<Unitish>("Unitish");
    World world;
    Scene& scene = world.CreateScene("Bench");
    auto staged = world.MakeStagedScene("template");
    GameObject& root = staged->CreateObject("Unit");
    GameObject& a = staged->CreateObject("MeleeAttack", &root.transform());
    GameObject& b = staged->CreateObject("Body", &root.transform());
    for (GameObject* g : {&root, &a, &b}) {
        g->AddComponent<Unitish>().sensor = &a.transform();
        g->AddComponent<Quiet>();
    }
    std::vector<Ref<GameObject>> made;
    for (auto _ : state) {
        made.push_back(&Instantiate(root, scene));
        if (made.size() == 1000) {
            state.PauseTiming();
            for (auto& m : made) Destroy(m);
            world.Advance(0.02);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(TemplateCopy)->Name("Instantiate/3 objects, 6 components")->Unit(benchmark::kMicrosecond);

}  // namespace
