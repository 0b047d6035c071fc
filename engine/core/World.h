#pragma once
// The World runs the game: the loaded scenes, time, the frame loop, timed sequences (through
// its RoutineScheduler), delayed calls, destroy requests and scene loads. One world is current
// at a time (World::Current()); the class-level helpers for game code (Time, the lookups
// across scenes) use it, while the engine reaches a world through an object's scene.
//
// One frame:
//   1. read the clock; frame length capped at maximumDeltaTime, scaled by timeScale
//   2. as many fixed steps as game time asks for, each: starts, FixedUpdate,
//      systems' AfterFixedStep (physics and its contacts), sequences waiting a fixed step
//   3. systems' BeforeUpdate (input), starts, Update, sequences, delayed calls, LateUpdate
//   4. end of frame: due delayed destroys, destroy requests (disabled, then destroyed
//      calls, then the objects go), then the unloads, quit and immediate loads that component
//      code asked for during the frame, in the order asked, then scene loads
//
// A scene unload, a quit or an immediate load asked for while component code runs (a hook,
// a sequence, a message, a delayed call) waits for the end of the frame: what it would free
// may be the very code asking, or a component later in the walk. Asked for from outside, they
// happen at once.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Facilities that hook into the frame (physics, input, injection ticks).
class WorldSystem {
   public:
    virtual ~WorldSystem() = default;
    virtual void AfterFixedStep() {}
    virtual void BeforeUpdate() {}
    virtual void AfterUpdate() {}
    virtual void SceneUnloading(Scene&) {}
};

// Builds a scene step by step; each Step returns the share done, 1 when finished.
class SceneBuilder {
   public:
    virtual ~SceneBuilder() = default;
    virtual float Step(Scene& scene) = 0;
};
// Returns a builder for the named scene, or null when there is no such scene.
using SceneSource = std::function<std::unique_ptr<SceneBuilder>(std::string_view name)>;

enum class LoadSceneMode { Single, Additive };

// A background scene load. `progress` stops at 0.9 until activation is allowed.
class AsyncOperation final : public Object {
   public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }  // why it failed

   private:
    friend class World;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::unique_ptr<SceneBuilder> builder_;
    std::unique_ptr<Scene> scene_;
    float progress_ = 0;
    bool built_ = false;
    bool isDone_ = false;
    bool failed_ = false;
    std::string error_;
    std::int64_t doneFrame_ = 0;
};

class World {
   public:
    explicit World(Clock* clock = nullptr);  // null: an own manual clock
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // --- frame loop
    void Frame();
    // Advances the manual clock by `seconds` and runs one frame.
    void Advance(double seconds);
    void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
    ManualClock* manualClock() { return manualClock_; }
    TimeState& time() { return time_; }
    // Real seconds since the world started, read from the clock now: between frames (in a
    // pause or resume handler) it already counts the time since the last frame began.
    double RealtimeNow() const { return time_.realtime + std::max(0.0, clock_->Now() - lastClock_); }

    // --- scenes
    Scene& CreateScene(std::string name);  // an empty running scene
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    Scene& PersistentScene();
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Loads at the end of this frame (Single replaces every scene but the persistent one).
    void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene now and replaces the loaded ones; throws on bad content or unknown name.
    // From component code the scene is built now and goes live at the end of the frame.
    Scene& LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    Ref<AsyncOperation> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // From component code: at the end of the frame.
    void UnloadScene(Scene& scene);
    // Background loads still running or finished this frame.
    std::vector<Ref<AsyncOperation>> AsyncLoads() const {
        std::vector<Ref<AsyncOperation>> out;
        for (auto& op : asyncLoads_) out.emplace_back(op.get());
        return out;
    }
    // Adds a staged scene to the loaded ones and starts its objects' lifecycle (from component
    // code: at the end of the frame).
    Scene& AttachScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    std::unique_ptr<Scene> MakeStagedScene(std::string name);
    void DontDestroyOnLoad(GameObject& object);

    // --- lookups across the loaded scenes
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        for (Component* c : components_) {
            if (c->dead_ || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
            if (auto* p = ComponentAs<T>(c)) out.push_back(RefAs(c, p));
        }
        return out;
    }
    template <class T>
    Ref<T> FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (c->dead_ || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
            if (auto* p = ComponentAs<T>(c)) return RefAs(c, p);
        }
        return {};
    }
    // An active object by name or path, in any loaded scene.
    GameObject* Find(std::string_view nameOrPath) const;

    // --- application events
    void Pause(bool paused);
    void Quit();  // quit calls, then every scene is torn down (from component code: at the end of the frame)
    bool quitting() const { return quitting_; }

    // Moves on whenever an object changes scenes (re-parented into another scene, kept
    // across a load): lets a system skip looking for such objects in frames without any.
    std::uint64_t sceneMoves() const { return sceneMoves_; }

    // --- systems
    template <class S, class... A>
    S& AddSystem(A&&... args) {
        auto s = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        for (auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // --- used by objects, components and sequences
    void RequestDestroy(GameObject& object, double delaySeconds);
    void RequestDestroy(Component& component, double delaySeconds);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    void Invoke(Component& target, std::string_view method, double delaySeconds);
    void CancelInvoke(const Component& target, std::string_view method);
    bool IsInvoking(const Component& target, std::string_view method) const;
    void ObjectBecameActive(GameObject& object);
    void ObjectBecameInactive(GameObject& object);
    void ComponentEnabledChanged(Component& component);
    void HookIdleChanged(Component& component);
    void RegisterComponent(Component& component);
    std::size_t RoutineCount() const;
    // Call immediately the hook-set functions below only through these.
    void CallCreateAndEnable(Component& c);

    // Held while component code runs: unloads, a quit and immediate loads asked for meanwhile
    // wait for the end of the frame.
    class HookScope {
       public:
        explicit HookScope(World& world) : world_(world) { ++world_.hookDepth_; }
        ~HookScope() { --world_.hookDepth_; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

       private:
        World& world_;
    };

   private:
    struct HookList;
    struct DelayedDestroy;
    struct DelayedCall;
    struct Deferred;

    void FixedStep();
    void CallHooks(const HookList& list, void (Component::*hook)());
    void FlushStarts();
    void RunDelayedCalls();
    void EndOfFrame();
    void FlushDestroys();
    void ReportQueuedDestroys(int rounds) const;
    void DestroyTree(GameObject& object, std::vector<GameObject*>& gone);
    void DestroyComponentNow(Component& c);
    void CompactLists();
    void StepAsyncLoads();
    void ReplaceScenes(LoadSceneMode mode);
    void TearDownScene(Scene& scene);
    void UnloadSceneAtOnce(Scene& scene);
    void QuitAtOnce();
    Scene& AttachSceneAtOnce(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    std::unique_ptr<Scene> BuildScene(std::string_view name);  // throws like LoadSceneNow
    void RunDeferred();
    bool InHook() const { return hookDepth_ > 0; }

    static World* current_;
    static void MakeCurrent(World* world);
    World* previous_;
    std::unique_ptr<ManualClock> ownClock_;
    Clock* clock_;
    ManualClock* manualClock_;
    double lastClock_ = 0;
    TimeState time_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    SceneSource sceneSource_;
    std::vector<std::pair<std::string, LoadSceneMode>> pendingLoads_;
    std::vector<std::unique_ptr<AsyncOperation>> asyncLoads_;

    std::vector<Component*> components_;  // every component of the loaded scenes, in creation order
    // The components of types that override a per-frame hook, in creation order, each with
    // a flag beside it that says whether the hook is to be called now (enabled on an active
    // object, started, not destroyed, the hook not idle): the walk reads the flags, and never
    // fetches a component that is off. Where a component stands in each list is kept by its
    // handle slot, outside the component.
    struct HookList {
        std::vector<Component*> items;
        std::vector<const void*>
            poses;  // where items[i]'s transform keeps its pose: fetched ahead without reading items[i]
        std::vector<std::uint8_t> callable;
        std::vector<std::uint32_t> indexBySlot;
        void Add(Component& c, HookBits hook);
        void Set(const Component& c, bool on);
        void Compact();
    };
    HookList updaters_, fixedUpdaters_, lateUpdaters_;
    // After live_, started_ or dead_ of a component changed.
    void HookStateChanged(Component& c);
    std::vector<Component*> pendingStarts_;
    bool listsDirty_ = false;

    RoutineScheduler routines_;
    std::vector<std::unique_ptr<DelayedCall>> delayedCalls_;
    std::vector<std::unique_ptr<DelayedDestroy>> delayedDestroys_;
    // Handles: a request whose target went another way (its scene unloaded) reads empty.
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Deferred> deferred_;
    int hookDepth_ = 0;
    bool quitAsked_ = false;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::uint64_t sceneMoves_ = 0;
    bool quitting_ = false;
    friend class Scene;
};

}  // namespace engine
