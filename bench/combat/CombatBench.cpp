// One fixed step of N units standing in fighting pairs (a knight and a goblin from the unit
// templates, both in their attack states, striking on their cooldowns and never dying),
// against a bare Box2D world holding the same bodies and sensors, stepped the way the engine
// steps it (begin/end through a listener, then a walk over the touching contacts).
//
// The fight runs frames of exactly one fixed step. BM_FightingPairs times the fixed step
// alone (fixed-step hooks, physics, contacts, the sequences that wait on fixed time), the
// measure set against the bare Box2D step; BM_FightingFrame times the whole frame, the
// per-frame hooks (sprite sorting, health bars, animators) included.
//
// BM_FightOverBare steps both in turns in one process and reports their ratio: on a shared
// machine the load can move between two benchmarks run one after the other by more than the
// difference to be measured.
//
// Counters:
//   touching         contacts touching in steady state (the same pairs in every benchmark:
//                    a unit's own body and sensor never make one)
//   ns_per_unit      wall time of one step (or frame) / N
//   allocs_per_step  heap allocations per frame in steady state
//   strikes_per_step strikes started per step (each one is a timed sequence)
//   bare_ns_per_unit, fight_ns_per_unit, ratio   of BM_FightOverBare: the fight's fixed step
//                    over the bare world's step
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "BareBox2D.h"
#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTypes.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateAttack.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AttackMelee.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/DamageTaker.h"
#include "game/foundation/FoundationTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/monsters/MonsterTypes.h"

namespace {

using namespace engine;

constexpr float kPairGap = 0.8f;  // knight to goblin: the sensors reach the other's body
constexpr float kSpacing = 4.0f;  // between pairs: apart
constexpr float kBodyRadius = 0.3f;
constexpr float kSensorRadius = 0.6f;
constexpr int kColumns = 100;

Vec2 PairPosition(int pair) {
    return {static_cast<float>(pair % kColumns) * kSpacing, static_cast<float>(pair / kColumns) * kSpacing};
}

void Report(benchmark::State& state, int units, std::size_t allocs) {
    state.counters["ns_per_unit"] = benchmark::Counter(
        static_cast<double>(units), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// ---------------------------------------------------------------- bare Box2D

class CountingListener final : public b2ContactListener {
   public:
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
    long events = 0;
};

// The bodies and sensors of N units in fighting pairs, stepped as the engine steps its world.
class BareWorld {
   public:
    explicit BareWorld(int units) : world_({0, 0}) {
        world_.SetContinuousPhysics(false);
        world_.SetContactListener(&listener_);
        // A unit's body and sensor share a negative filter group: they never make a contact,
        // as the engine's colliders of one chain of parents never do.
        auto add = [&](Vec2 at, float radius, int unit) {
            bench::AddSensorBody(world_, {at.x, at.y}, radius, static_cast<std::int16_t>(-1 - unit));
        };
        int unit = 0;
        for (int pair = 0; pair < units / 2; ++pair) {
            Vec2 p = PairPosition(pair);
            for (Vec2 at : {p, p + Vec2{kPairGap, 0}}) {
                add(at, kBodyRadius, unit);
                add(at, kSensorRadius, unit);
                ++unit;
            }
        }
        for (int i = 0; i < 150; ++i) Step();
    }
    void Step() {
        world_.Step(0.02f, 1, 1);
        touching_ = 0;
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) ++touching_;
    }
    long touching() const { return touching_; }

   private:
    b2World world_;
    CountingListener listener_;
    long touching_ = 0;
};

void BM_BareBox2D(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    BareWorld bare(units);
    std::size_t before = bench::Allocations();
    for (auto _ : state) bare.Step();
    Report(state, units, bench::Allocations() - before);
    state.counters["touching"] = static_cast<double>(bare.touching());
}

// ---------------------------------------------------------------- engine physics, same colliders

// Stands for a sensor's receiver: hears the contacts and does nothing with them.
struct NullReceiver final : Component, TriggerReceiver {
    long heard = 0;
    void OnTriggerStay2D(Collider2D&) override { ++heard; }
};

// The units' colliders alone (a body on the unit, a sensor on a child object), so the cost of
// the engine's contact delivery can be told apart from the game's work on top of it.
void BM_EnginePhysicsPairs(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    World world;
    Scene& scene = world.CreateScene("Bench");
    for (int pair = 0; pair < units / 2; ++pair) {
        Vec2 p = PairPosition(pair);
        for (Vec2 at : {p, p + Vec2{kPairGap, 0}}) {
            GameObject& unit = scene.CreateObject("Unit");
            unit.transform().SetPosition({at.x, at.y, 0});
            unit.AddComponent<CircleCollider2D>().radius = kBodyRadius;
            GameObject& sensor = scene.CreateObject("MeleeAttack", &unit.transform());
            sensor.AddComponent<CircleCollider2D>().radius = kSensorRadius;
            sensor.AddComponent<NullReceiver>();
        }
    }
    for (int i = 0; i < 150; ++i) world.Advance(0.02);
    std::size_t before = bench::Allocations();
    for (auto _ : state) world.Advance(0.02);
    Report(state, units, bench::Allocations() - before);
    state.counters["touching"] = PhysicsSystem2D::Of(world).SceneWorld(scene).touchingCount();
}

// ---------------------------------------------------------------- the game's units

struct Arena {
    Arena() : content(HEARTHOLD_CONTENT_DIR), scene(world.CreateScene("Bench")) {}
    Content content;
    World world;
    Scene& scene;
};

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    game::RegisterFoundationTypes();
    game::RegisterCombatTypes();
    game::RegisterHeroTypes();
    game::RegisterMonsterTypes();  // the goblin's view: its panel and target marker
}

GameObject& Spawn(Arena& a, const char* path, Vec2 at) {
    GameObject& go = InstantiateDeferred(a.content.LoadTemplate(path), a.scene);
    go.transform().SetPosition({at.x, at.y, 0});
    auto taker = go.GetComponent<game::DamageTaker>();
    taker->hitpoints = taker->currentHitpoints = 1 << 30;  // the fight goes on for ever
    auto ai = go.GetComponent<game::AiBehavior>();
    ai->defaultState = go.GetComponent<game::AiStateIdle>();
    a.scene.FinishConstruction(go);
    return go;
}

// Notes the moment a frame's fixed steps are done: the first thing after them is the
// systems' before-update call.
class FixedStepClock final : public WorldSystem {
   public:
    void BeforeUpdate() override { fixedDone = std::chrono::steady_clock::now(); }
    std::chrono::steady_clock::time_point fixedDone;
};

enum class Timed { FixedStep, Frame };

// N units of the templates in fighting pairs, warmed up until every pair fights.
// `striking`: false holds every cooldown back after the warm-up, so a step is the fight's
// standing cost (contacts, targets, cooldowns) without the timed sequences of strikes.
class Fight {
   public:
    Fight(int units, bool striking) {
        RegisterOnce();
        for (int pair = 0; pair < units / 2; ++pair) {
            Vec2 p = PairPosition(pair);
            for (auto [path, at] : {std::pair{"units/Knight", p}, std::pair{"units/Goblin", p + Vec2{kPairGap, 0}}}) {
                GameObject& go = Spawn(arena_, path, at);
                attacks_.push_back(
                    go.transform().Find("MeleeAttack")->gameObject().GetComponent<game::AttackMelee>().Get());
            }
        }
        for (int i = 0; i < 150; ++i) arena_.world.Advance(0.02);  // 3 s: every pair fighting
        arena_.scene.ForEachObject([&](GameObject& go) {
            if (auto s = go.GetComponent<game::AiStateAttack>(); s && s->enabled() && s->target) ++fighting_;
        });
        if (!striking)
            for (auto* a : attacks_) a->cooldown = 1e9f;
        clock_ = &arena_.world.AddSystem<FixedStepClock>();
    }
    // One frame of exactly one fixed step; the seconds of the part timed.
    double Step(Timed timed) {
        auto start = std::chrono::steady_clock::now();
        arena_.world.Advance(0.02);
        auto end = timed == Timed::FixedStep ? clock_->fixedDone : std::chrono::steady_clock::now();
        for (auto* a : attacks_) struck_ += a->cooldownCounter == 0;
        return std::chrono::duration<double>(end - start).count();
    }
    int fighting() const { return fighting_; }
    long struck() const { return struck_; }  // strikes started in the steps so far
    int touching() { return PhysicsSystem2D::Of(arena_.world).SceneWorld(arena_.scene).touchingCount(); }

   private:
    Arena arena_;
    std::vector<game::AttackMelee*> attacks_;
    FixedStepClock* clock_ = nullptr;
    int fighting_ = 0;
    long struck_ = 0;
};

void FightingPairs(benchmark::State& state, bool striking, Timed timed) {
    Log::SetStderr(false);
    const int units = static_cast<int>(state.range(0));
    Fight fight(units, striking);
    if (fight.fighting() != units) state.SkipWithError("not every unit is fighting");
    const long struckBefore = fight.struck();
    std::size_t before = bench::Allocations();
    for (auto _ : state) state.SetIterationTime(fight.Step(timed));
    Report(state, units, bench::Allocations() - before);
    state.counters["strikes_per_step"] =
        static_cast<double>(fight.struck() - struckBefore) / static_cast<double>(state.iterations());
    state.counters["touching"] = fight.touching();
    Log::SetStderr(true);
}

// The fight's fixed step against the bare world's step, taking turns in short blocks so both
// sides of the ratio see the same machine. An iteration is one block of each (the first
// steps of a block, while the caches change hands, are not timed).
void BM_FightOverBare(benchmark::State& state) {
    Log::SetStderr(false);
    const int units = static_cast<int>(state.range(0));
    BareWorld bare(units);
    Fight fight(units, true);
    if (fight.fighting() != units) state.SkipWithError("not every unit is fighting");
    constexpr int kSettle = 2, kTimed = 10;
    double bareSeconds = 0, fightSeconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSettle; ++i) bare.Step();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimed; ++i) bare.Step();
        double bareBlock = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < kSettle; ++i) fight.Step(Timed::FixedStep);
        double fightBlock = 0;
        for (int i = 0; i < kTimed; ++i) fightBlock += fight.Step(Timed::FixedStep);
        bareSeconds += bareBlock;
        fightSeconds += fightBlock;
        state.SetIterationTime(bareBlock + fightBlock);
    }
    const double steps = static_cast<double>(state.iterations()) * kTimed * units;
    state.counters["bare_ns_per_unit"] = bareSeconds / steps * 1e9;
    state.counters["fight_ns_per_unit"] = fightSeconds / steps * 1e9;
    state.counters["ratio"] = fightSeconds / bareSeconds;
    Log::SetStderr(true);
}

void BM_FightingPairs(benchmark::State& state) { FightingPairs(state, true, Timed::FixedStep); }
void BM_FightingFrame(benchmark::State& state) { FightingPairs(state, true, Timed::Frame); }
void BM_StandingInFight(benchmark::State& state) { FightingPairs(state, false, Timed::FixedStep); }

}  // namespace

#define HEARTHOLD_SIZES ->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_BareBox2D) HEARTHOLD_SIZES;
BENCHMARK(BM_EnginePhysicsPairs) HEARTHOLD_SIZES;
BENCHMARK(BM_FightingPairs) HEARTHOLD_SIZES->UseManualTime();
BENCHMARK(BM_FightingFrame) HEARTHOLD_SIZES->UseManualTime();
BENCHMARK(BM_StandingInFight) HEARTHOLD_SIZES->UseManualTime();
BENCHMARK(BM_FightOverBare) HEARTHOLD_SIZES->UseManualTime();
