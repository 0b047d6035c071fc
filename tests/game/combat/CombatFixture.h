/*
 * Gives each combat test a fresh bus with a spy on it and clears the global services, so that a
 * test sees nothing of the one before. Tests build units with Make, set their fields and wake them
 * with Finish, then advance the world and compare journals of plain strings. The fakes record
 * calls instead of acting on them, and a test that wants one puts it into CombatSeams or onto the
 * unit itself. Data assets made by the helpers belong to the fixture and last as long as it does.
 */
#pragma once
// Shared pieces of the combat tests: a world with the event bus and every type registered,
// stand-ins for the later parts combat calls into (damage numbers, sound, hero view, hut),
// a spy on the bus events of units, and helpers that build small units in code.
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTypes.h"
#include "game/combat/CombatSeams.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/NavigationProvider.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FoundationTypes.h"

namespace combat_test {

using Journal = std::vector<std::string>;

// The fixture is built anew for each test, while the registered types stay for the whole process.
// The flag makes later calls do nothing.
inline void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    game::RegisterFoundationTypes();
    game::RegisterCombatTypes();
}

// Hears "UnitKilled" and "UnitDie"; lines read "UnitKilled Monster@12" (event, object, fixed step).
class BusSpy : public engine::Component {
   public:
    Journal heard;
    // Subscribes on enable and leaves on disable, so the bus holds no listener whose object is
    // gone. A pair added here needs its counterpart in OnDisable.
    void OnEnable() override {
        game::EventManager::StartListening(game::EventNames::UnitKilled, this, &BusSpy::Killed);
        game::EventManager::StartListening(game::EventNames::UnitDie, this, &BusSpy::Died);
    }
    void OnDisable() override {
        game::EventManager::StopListening(game::EventNames::UnitKilled, this, &BusSpy::Killed);
        game::EventManager::StopListening(game::EventNames::UnitDie, this, &BusSpy::Died);
    }
    void Killed(game::EventObject obj, const std::string*) { Note("UnitKilled", obj); }
    void Died(game::EventObject obj, const std::string*) { Note("UnitDie", obj); }
    // Compares the start of each line. The added space keeps an event from matching a longer name
    // that begins the same way.
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& h : heard)
            if (h.rfind(event + " ", 0) == 0) ++n;
        return n;
    }

   private:
    // The object may be null and is then written as "null". The step number lets a test check when
    // an event came as well as that it came.
    void Note(const char* event, game::EventObject obj) {
        heard.push_back(std::string(event) + " " + (obj ? obj->name() : "null") + "@" +
                        std::to_string(engine::World::Current().time().fixedStepCount));
    }
};

class FakeFeedback : public engine::Component, public game::IDamageFeedback {
   public:
    Journal calls;
    void Show(engine::Vec3 p, int damage) override { calls.push_back(Text("Show", p) + " " + std::to_string(damage)); }
    void ShowReward(engine::Vec3 p, int coins, const std::string& item) override {
        calls.push_back(Text("ShowReward", p) + " " + std::to_string(coins) + " " + item);
    }
    // One decimal is enough for the tests and keeps float noise out of the comparison: (3, 2) with
    // damage 4 reads "Show(3.0,2.0) 4".
    static std::string Text(const char* what, engine::Vec3 p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s(%.1f,%.1f)", what, p.x, p.y);
        return buf;
    }
};

// The first word of a line tells which of the three calls was made, so a clip played through the
// wrong one fails the comparison.
class FakeAudio : public engine::Component, public game::ICombatAudio {
   public:
    Journal played;
    void PlayDie(const engine::AudioClip& clip) override { played.push_back("die " + clip.name()); }
    void PlayAttack(const engine::AudioClip& clip) override { played.push_back("attack " + clip.name()); }
    void PlaySound(const engine::AudioClip& clip) override { played.push_back("sound " + clip.name()); }
};

class FakeHero : public engine::Component, public game::ICombatHero {
   public:
    // What armature() hands out; a damage taker on the same object can take its death animation
    // from here.
    engine::Ref<engine::ArmatureComponent> skeleton;
    int exp = 0;
    int* disposed = nullptr;  // outlives the hero, which goes right after disposing
    engine::Ref<engine::ArmatureComponent> armature() const override { return skeleton; }
    void GetExp(int e) override { exp += e; }
    void DisposeController() override {
        if (disposed) ++*disposed;
    }
};

// Answers both questions with yes until a test changes the fields.
class FakeSpawner : public engine::Component, public game::IDefendersSpawner {
   public:
    bool marked = true;
    bool defenders = true;
    bool Marked() const override { return marked; }
    bool HasDefenders() const override { return defenders; }
};

// A named clip asset for sound fields.
using Clip = engine::AudioClip;

class CombatTest : public testing_support::WorldTest {
   protected:
    // The service pointers are static and would still point into the world of the previous test,
    // so they are cleared before anything is created. The manager goes onto the bus before the
    // spy, which subscribes as soon as it is enabled.
    CombatTest() {
        RegisterAllTypes();
        game::EventManager::instance = nullptr;
        game::CombatSeams::showDamage = nullptr;
        game::CombatSeams::audioManager = nullptr;
        game::NavigationProvider::instance = nullptr;
        engine::GameObject& bus = scene.CreateObject("Bus");
        bus.AddComponent<game::EventManager>();
        spy = &bus.AddComponent<BusSpy>();
    }

    // An object built with its lifecycle held back until Finish, so fields can be set first.
    engine::GameObject& Make(const std::string& name, engine::Vec2 at = {}, engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene.CreateObjectDeferred(name, parent);
        // Set after the parent is attached. Give a child its place in the world: a bar over a unit
        // at (3, 1) is made at (3, 2), not (0, 1).
        go.transform().SetPosition({at.x, at.y, 0});
        return go;
    }
    // Call it once on the root; children made under it wake with it.
    void Finish(engine::GameObject& root) { scene.FinishConstruction(root); }

    // One frame of exactly one fixed step.
    void Step(int n = 1) { Frames(n); }
    std::int64_t StepCount() { return world.time().fixedStepCount; }

    // Builds data with a single armature. A component finds it by name, so its armatureName must
    // equal the string given here.
    engine::SkeletonData& SkeletonWith(const std::string& armature,
                                       std::vector<engine::SkeletonAnimationData> animations) {
        auto data = std::make_unique<engine::SkeletonData>();
        engine::ArmatureData a;
        a.name = armature;
        a.animations = std::move(animations);
        data->armatures.push_back(std::move(a));
        skeletons.push_back(std::move(data));
        return *skeletons.back();
    }
    engine::AnimatorController& ControllerWith(std::vector<engine::AnimationClip> clips) {
        auto c = std::make_unique<engine::AnimatorController>();
        c->animationClips = std::move(clips);
        controllers.push_back(std::move(c));
        return *controllers.back();
    }
    Clip& ClipNamed(const std::string& name) {
        auto c = std::make_unique<Clip>();
        c->SetName(name);
        clips.push_back(std::move(c));
        return *clips.back();
    }

    BusSpy* spy = nullptr;
    // Held through unique_ptr so that the references handed out stay valid when a vector grows.
    std::vector<std::unique_ptr<engine::SkeletonData>> skeletons;
    std::vector<std::unique_ptr<engine::AnimatorController>> controllers;
    std::vector<std::unique_ptr<Clip>> clips;
};

}  // namespace combat_test
