#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Sanitizers.h"

namespace engine {

struct World::RoutineEntry {
    Routine::Handle handle;
    Component* owner;
    std::uint64_t id;
    bool running = false;
    bool cancelled = false;
};

struct World::DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
};

struct World::DelayedCall {
    Ref<Component> target;
    std::string method;
    double due;
    std::int64_t frame;
    bool cancelled = false;
};

World* World::current_ = nullptr;

World::World(Clock* clock) : previous_(current_) {
    if (!clock) {
        ownClock_ = std::make_unique<ManualClock>();
        clock = ownClock_.get();
    }
    clock_ = clock;
    manualClock_ = dynamic_cast<ManualClock*>(clock);
    lastClock_ = clock_->Now();
    MakeCurrent(this);
}

World::~World() {
    // Tear the scenes down with their disabled/destroyed calls while every system still exists.
    quitting_ = true;
    while (!scenes_.empty()) {
        TearDownScene(*scenes_.back());
        scenes_.pop_back();
    }
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    systems_.clear();
    MakeCurrent(previous_);
}

void World::MakeCurrent(World* world) {
    current_ = world;
    detail::currentTime = world ? &world->time_ : nullptr;
}

World& World::Current() { return *current_; }
World* World::CurrentOrNull() { return current_; }

// ---------------------------------------------------------------- frame loop

void World::Advance(double seconds) {
    if (manualClock_) manualClock_->Advance(seconds);
    Frame();
}

void World::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) Advance(frameSeconds);
}

void World::RunFor(double seconds, double frameSeconds) {
    double end = time_.realtime + seconds - 1e-9;
    while (time_.realtime < end) Advance(frameSeconds);
}

void World::Frame() {
    double now = clock_->Now();
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_.realtime += real;
    double unscaled = std::min(real, static_cast<double>(time_.maximumDeltaTime));
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.unscaledTime += unscaled;
    time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
    time_.time += unscaled * time_.timeScale;
    ++time_.frameCount;

    // A small tolerance keeps 0.02 steps from slipping a step to rounding.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7) FixedStep();

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate();
    FlushStarts();
    CallHooks(updaters_, &Component::Update);
    RunRoutines(false);
    RunDelayedCalls();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    CallHooks(lateUpdaters_, &Component::LateUpdate);
    EndOfFrame();
}

void World::FixedStep() {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    FlushStarts();
    CallHooks(fixedUpdaters_, &Component::FixedUpdate);
    // By index: a hook may add a system (physics adds itself when a first collider appears).
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFixedStep();
    ++time_.fixedStepCount;
    RunRoutines(true);
    time_.inFixedStep = false;
}

void World::CallHooks(const HookList& list, void (Component::*hook)()) {
    // Components of a large scene lie all over the heap, and most hooks begin with their own
    // fields and where their transform stands: fetch both some entries ahead so the misses
    // overlap (the pose, not the transform's first line: that is what position() reads). One
    // line of the component is enough: the rest follows it in its pool's stream, and every
    // line more asked for here only queues behind the others. The list holds both addresses,
    // so fetching ahead waits on nothing, and the flags say which to call, so a component
    // that is off is never fetched.
    // Only entries present when the walk began are visited; one added by a hook waits a pass.
    constexpr std::size_t kAhead = 16;
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && list.callable[i + kAhead]) {
            __builtin_prefetch(list.items[i + kAhead]);
            __builtin_prefetch(list.poses[i + kAhead]);
        }
        if (list.callable[i]) (list.items[i]->*hook)();
    }
}

namespace {
// A component's per-frame hook is called while it is enabled on an active object, started,
// not destroyed and the hook not idle.
bool HookOn(const Component& c, HookBits hook) {
    return c.isActiveAndEnabled() && c.started() && !c.destroyed() && !c.hookIdle(hook);
}
}  // namespace

void World::HookList::Add(Component& c, HookBits hook) {
    if (indexBySlot.size() <= c.SlotIndex()) indexBySlot.resize(c.SlotIndex() + 1);
    indexBySlot[c.SlotIndex()] = static_cast<std::uint32_t>(items.size());
    items.push_back(&c);
    poses.push_back(c.transform_->PoseAddress());
    callable.push_back(HookOn(c, hook));
}

void World::HookList::Set(const Component& c, bool on) { callable[indexBySlot[c.SlotIndex()]] = on; }

void World::HookList::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->dead_) continue;
        items[kept] = items[i];
        poses[kept] = poses[i];
        callable[kept] = callable[i];
        indexBySlot[items[kept]->SlotIndex()] = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    items.resize(kept);
    poses.resize(kept);
    callable.resize(kept);
}

void World::HookStateChanged(Component& c) {
    if (!c.registered_) return;
    if (c.hooks_ & kHookUpdate) updaters_.Set(c, HookOn(c, kHookUpdate));
    if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.Set(c, HookOn(c, kHookFixedUpdate));
    if (c.hooks_ & kHookLateUpdate) lateUpdaters_.Set(c, HookOn(c, kHookLateUpdate));
}

void World::HookIdleChanged(Component& c) { HookStateChanged(c); }

void World::FlushStarts() {
    // A start may create components whose own start belongs to this same flush.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        c->startQueued_ = false;
        if (c->dead_ || c->started_ || !c->live_) continue;
        c->started_ = true;
        HookStateChanged(*c);
        c->OnStart();
    }
    pendingStarts_.clear();
}

// ---------------------------------------------------------------- lifecycle

void World::RegisterComponent(Component& c) {
    if (c.registered_) return;
    c.registered_ = true;
    components_.push_back(&c);
    if (c.hooks_ & kHookUpdate) updaters_.Add(c, kHookUpdate);
    if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.Add(c, kHookFixedUpdate);
    if (c.hooks_ & kHookLateUpdate) lateUpdaters_.Add(c, kHookLateUpdate);
}

void World::CallCreateAndEnable(Component& c) {
    if (c.dead_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    if (c.enabled_ && !c.live_ && !c.dead_ && c.gameObject().activeInHierarchy()) {
        c.live_ = true;
        HookStateChanged(c);
        c.OnEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
    }
}

void World::ObjectBecameActive(GameObject& root) {
    if (root.dead_) return;
    // The whole newly active subtree is marked first, so a created hook on a parent already
    // finds the components of its children; then each object's hooks run, parents first.
    std::vector<GameObject*> order;
    auto mark = [&order](auto& self, GameObject& go) -> void {
        go.activeInHierarchy_ = true;
        go.transform().TreeChanged();
        order.push_back(&go);
        for (Transform* child : go.transform().children()) {
            GameObject& c = child->gameObject();
            if (c.activeSelf_ && !c.activeInHierarchy_ && !c.constructing_ && !c.dead_) self(self, c);
        }
    };
    mark(mark, root);
    for (GameObject* go : order) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            if (!go->activeInHierarchy_ || go->dead_) break;  // a hook deactivated it again
            CallCreateAndEnable(*go->components_[i]);
        }
    }
}

void World::ObjectBecameInactive(GameObject& go) {
    go.activeInHierarchy_ = false;
    go.transform().TreeChanged();
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        StopRoutinesOf(c);
        if (c.live_) {
            c.live_ = false;
            HookStateChanged(c);
            c.OnDisable();
        }
    }
    auto children = go.transform().children();
    for (Transform* child : children)
        if (child->gameObject().activeInHierarchy_) ObjectBecameInactive(child->gameObject());
}

void World::ComponentEnabledChanged(Component& c) {
    if (c.enabled_) {
        CallCreateAndEnable(c);
    } else if (c.live_) {
        c.live_ = false;
        HookStateChanged(c);
        c.OnDisable();
    }
}

// ---------------------------------------------------------------- destroying

void World::RequestDestroy(GameObject& object, double delaySeconds) {
    if (delaySeconds > 0) {
        delayedDestroys_.push_back(
            std::make_unique<DelayedDestroy>(DelayedDestroy{&object, {}, time_.time + delaySeconds}));
        return;
    }
    if (object.destroyRequested_ || object.dead_) return;
    object.destroyRequested_ = true;
    destroyObjects_.push_back(&object);
}

void World::RequestDestroy(Component& component, double delaySeconds) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A Transform cannot be destroyed; destroy its object instead ('" + component.gameObject().Path() +
                   "')");
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroys_.push_back(
            std::make_unique<DelayedDestroy>(DelayedDestroy{{}, &component, time_.time + delaySeconds}));
        return;
    }
    if (component.destroyRequested_ || component.dead_) return;
    component.destroyRequested_ = true;
    destroyComponents_.push_back(&component);
}

void World::EndOfFrame() {
    if (!delayedDestroys_.empty()) {
        auto due = [this](const std::unique_ptr<DelayedDestroy>& d) { return d->due <= time_.time; };
        std::vector<std::unique_ptr<DelayedDestroy>> fire;
        for (auto& d : delayedDestroys_)
            if (due(d)) fire.push_back(std::move(d));
        std::erase_if(delayedDestroys_, [](auto& d) { return !d; });
        for (auto& d : fire) {
            if (d->object) RequestDestroy(*d->object, 0);
            if (d->component) RequestDestroy(*d->component, 0);
        }
    }
    FlushDestroys();

    if (!pendingLoads_.empty()) {
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        for (auto& [name, mode] : loads) {
            try {
                LoadSceneNow(name, mode);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
    }
    StepAsyncLoads();
}

void World::FlushDestroys() {
    // Destroyed calls may ask for more destroys; those are carried out in this same flush.
    for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        std::vector<Ref<Component>> comps(destroyComponents_.begin(), destroyComponents_.end());
        std::vector<Ref<GameObject>> objects(destroyObjects_.begin(), destroyObjects_.end());
        destroyComponents_.clear();
        destroyObjects_.clear();
        for (auto& c : comps)
            if (c && !c->dead_) DestroyComponentNow(*c);
        std::vector<GameObject*> gone;
        for (auto& o : objects) {
            if (!o || o->dead_) continue;
            GameObject& go = *o;
            DestroyTree(go, gone);
            if (Transform* p = go.transform().parent_) {
                std::erase(p->children_, go.transform_);
                p->TreeChanged();
            } else {
                go.scene().RemoveRoot(&go);
            }
        }
        CompactLists();
        for (auto& c : comps) {
            if (!c) continue;
            auto& list = c->owner_->components_;
            Component* raw = c.Get();
            std::erase_if(list, [raw](auto& p) { return p.get() == raw; });
        }
        std::vector<Scene*> scenes;
        for (GameObject* g : gone)
            if (std::find(scenes.begin(), scenes.end(), g->scene_) == scenes.end()) scenes.push_back(g->scene_);
        for (Scene* s : scenes) s->EraseDead();
    }
}

void World::DestroyComponentNow(Component& c) {
    StopRoutinesOf(c);
    if (c.live_) {
        c.live_ = false;
        HookStateChanged(c);
        c.OnDisable();
    }
    if (c.created_) c.OnDestroy();
    c.dead_ = true;
    HookStateChanged(c);
    ++c.owner_->componentsVersion_;
    c.owner_->transform().TreeChanged();
    c.owner_->transform().ComponentsChanged();
    listsDirty_ = true;
}

void World::DestroyTree(GameObject& go, std::vector<GameObject*>& gone) {
    if (go.activeInHierarchy_) ObjectBecameInactive(go);
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.dead_) continue;
        StopRoutinesOf(c);
        if (c.created_) c.OnDestroy();
        c.dead_ = true;
        HookStateChanged(c);
    }
    go.dead_ = true;
    go.transform().TreeChanged();
    gone.push_back(&go);
    listsDirty_ = true;
    auto children = go.transform().children();
    for (Transform* child : children)
        if (!child->gameObject().dead_) DestroyTree(child->gameObject(), gone);
}

void World::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto dead = [](Component* c) { return c->dead_; };
    std::erase_if(components_, dead);
    updaters_.Compact();
    fixedUpdaters_.Compact();
    lateUpdaters_.Compact();
    std::erase_if(pendingStarts_, dead);
    std::erase_if(delayedCalls_, [](auto& d) { return !d->target || d->target->dead_; });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.handle) return {};
    if (owner.dead_ || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Sequence not started: object '" + owner.gameObject().Path() + "' is inactive");
        return {};
    }
    std::unique_ptr<RoutineEntry> entry;
    if (!freeEntries_.empty()) {
        entry = std::move(freeEntries_.back());
        freeEntries_.pop_back();
        *entry = RoutineEntry{};
    } else {
        entry = std::make_unique<RoutineEntry>();
    }
    entry->handle = routine.Release();
    entry->owner = &owner;
    entry->id = nextRoutineId_++;
    ++owner.routineCount_;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineHandle handle(e.id);
    ResumeEntry(e);
    return handle;
}

void World::ResumeEntry(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done() || e.cancelled) EndEntry(e);
}

void World::EndEntry(RoutineEntry& e) {
    e.handle.destroy();
    e.handle = {};
    --e.owner->routineCount_;
}

// A running sequence is ended when it next suspends; any other at once.
void World::CancelEntry(RoutineEntry& e) {
    if (e.running)
        e.cancelled = true;
    else
        EndEntry(e);
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_) {
        if (e->id != handle.id() || !e->handle) continue;
        CancelEntry(*e);
        return;
    }
}

void World::StopRoutinesOf(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : routines_)
        if (e->owner == &owner && e->handle && !e->cancelled) CancelEntry(*e);
}

std::size_t World::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return e->handle && !e->cancelled; }));
}

void World::RunRoutines(bool fixedPass) {
    ++routinePassDepth_;
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.cancelled) continue;
        auto& p = e.handle.promise();
        bool ready = false;
        if (fixedPass) {
            ready = p.wait == WaitKind::NextFixedStep && p.afterCount < time_.fixedStepCount;
        } else {
            switch (p.wait) {
                case WaitKind::NextFrame:
                    ready = p.afterCount < time_.frameCount;
                    break;
                case WaitKind::GameSeconds:
                    ready = p.afterCount < time_.frameCount && time_.time >= p.until;
                    break;
                case WaitKind::RealSeconds:
                    ready = p.afterCount < time_.frameCount && time_.realtime >= p.until;
                    break;
                case WaitKind::Until:
                    ready = p.predicate && p.predicate();
                    break;
                default:
                    break;
            }
        }
        if (ready) {
            p.wait = WaitKind::None;
            ResumeEntry(e);
        }
    }
    if (--routinePassDepth_ == 0) {
        for (auto& e : routines_)
            if (!e->handle) freeEntries_.push_back(std::move(e));
        std::erase_if(routines_, [](auto& e) { return !e; });
    }
}

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    World& w = World::Current();
    const TimeState& t = w.time();
    p.wait = kind;
    switch (kind) {
        case WaitKind::GameSeconds:
            p.until = (t.inFixedStep ? t.fixedTime : t.time) + seconds;
            p.afterCount = t.frameCount;
            break;
        case WaitKind::RealSeconds:
            p.until = t.realtime + seconds;
            p.afterCount = t.frameCount;
            break;
        case WaitKind::NextFrame:
            p.afterCount = t.frameCount;
            break;
        case WaitKind::NextFixedStep:
            p.afterCount = t.fixedStepCount;
            break;
        default:
            break;
    }
}
}  // namespace detail

namespace detail {
namespace {
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 16;  // frames up to 1 KiB are pooled
std::vector<void*>& FramePool(std::size_t cls) {
    static std::vector<void*> pools[kFrameClasses];
    return pools[cls];
}
}  // namespace

// Under AddressSanitizer frames go straight to the heap, so a use after the end is still caught.
constexpr bool kPoolFrames = !detail::kAddressSanitizer;

void* AllocateFrame(std::size_t size) {
    if (!kPoolFrames) return ::operator new(size);
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) return ::operator new(size);
    auto& pool = FramePool(cls - 1);
    if (pool.empty()) return ::operator new(cls* kFrameClass);
    void* frame = pool.back();
    pool.pop_back();
    return frame;
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (!kPoolFrames) {
        ::operator delete(frame);
        return;
    }
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto& pool = FramePool(cls - 1);
    try {
        pool.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence ended by an unknown exception");
    }
}

// ---------------------------------------------------------------- delayed calls

void World::Invoke(Component& target, std::string_view method, double delaySeconds) {
    delayedCalls_.push_back(std::make_unique<DelayedCall>(
        DelayedCall{&target, std::string(method), time_.time + std::max(0.0, delaySeconds), time_.frameCount}));
}

void World::CancelInvoke(const Component& target, std::string_view method) {
    for (auto& d : delayedCalls_)
        if (d->target.Get() == &target && (method.empty() || d->method == method)) d->cancelled = true;
}

bool World::IsInvoking(const Component& target, std::string_view method) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](auto& d) {
        return !d->cancelled && d->target.Get() == &target && (method.empty() || d->method == method);
    });
}

void World::RunDelayedCalls() {
    for (std::size_t i = 0, n = delayedCalls_.size(); i < n; ++i) {
        DelayedCall& d = *delayedCalls_[i];
        if (d.cancelled || !d.target || d.frame >= time_.frameCount || d.due > time_.time) continue;
        d.cancelled = true;
        Component& c = *d.target;
        if (c.dead_ || !c.gameObject().activeInHierarchy()) continue;
        const auto* handler = c.type_ ? c.type_->messages.Find(d.method) : nullptr;
        if (!handler) {
            Log::Error("Invoke: no method '" + d.method + "' on '" + c.gameObject().Path() + "'");
            continue;
        }
        (*handler)(c, std::any{});
    }
    std::erase_if(delayedCalls_, [](auto& d) { return d->cancelled; });
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(this, std::move(name));
    scene->running_ = true;
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

std::unique_ptr<Scene> World::MakeStagedScene(std::string name) {
    return std::make_unique<Scene>(this, std::move(name));
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& World::PersistentScene() {
    if (!persistent_) persistent_ = &CreateScene("DontDestroyOnLoad");
    return *persistent_;
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    Scene& target = PersistentScene();
    if (&root.scene() == &target) return;
    Scene& from = root.scene();
    from.RemoveRoot(&root);
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& g) -> void {
        subtree.push_back(&g);
        for (Transform* c : g.transform().children()) self(self, c->gameObject());
    };
    collect(collect, root);
    for (GameObject* g : subtree) target.Adopt(from.Release(g));
    target.AddRoot(&root);
}

void World::LoadScene(std::string name, LoadSceneMode mode) { pendingLoads_.emplace_back(std::move(name), mode); }

Scene& World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    std::unique_ptr<SceneBuilder> builder = sceneSource_ ? sceneSource_(name) : nullptr;
    if (!builder) throw std::runtime_error("Scene '" + std::string(name) + "' is not in the content");
    auto staged = MakeStagedScene(std::string(name));
    while (builder->Step(*staged) < 1.0f) {
    }
    return AttachScene(std::move(staged), mode);
}

Ref<AsyncOperation> World::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    auto op = std::make_unique<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    op->builder_ = sceneSource_ ? sceneSource_(name) : nullptr;
    if (!op->builder_) {
        op->error_ = "Scene '" + name + "' is not in the content";
        Log::Error(op->error_);
        op->failed_ = true;
        op->doneFrame_ = time_.frameCount;  // seen by the frame's end like any other failure
    } else {
        op->scene_ = MakeStagedScene(name);
    }
    Ref<AsyncOperation> ref(op.get());
    asyncLoads_.push_back(std::move(op));
    return ref;
}

void World::StepAsyncLoads() {
    std::erase_if(asyncLoads_,
                  [this](auto& op) { return (op->isDone_ || op->failed_) && op->doneFrame_ < time_.frameCount; });
    // One load at a time advances, in the order they were asked for, like a loading queue.
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        AsyncOperation& op = *asyncLoads_[i];
        if (op.isDone_ || op.failed_) continue;
        if (!op.built_) {
            try {
                float share = op.builder_->Step(*op.scene_);
                op.built_ = share >= 1.0f;
                op.progress_ = 0.9f * std::clamp(share, 0.0f, 1.0f);
            } catch (const std::exception& e) {
                op.error_ = e.what();
                Log::Error(op.error_);
                op.failed_ = true;
                op.doneFrame_ = time_.frameCount;
            }
            return;
        }
        if (op.allowSceneActivation) {
            AttachScene(std::move(op.scene_), op.mode_);
            op.progress_ = 1.0f;
            op.isDone_ = true;
            op.doneFrame_ = time_.frameCount;
        }
        return;
    }
}

Scene& World::AttachScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) ReplaceScenes(mode);
    Scene& s = *scene;
    s.world_ = this;
    s.running_ = true;
    scenes_.push_back(std::move(scene));
    s.ForEachObject([this](GameObject& go) {
        for (auto& c : go.components_) {
            if (c.get() != go.transform_) RegisterComponent(*c);
        }
    });
    auto roots = s.roots_;
    for (GameObject* root : roots)
        if (!root->dead_ && root->activeSelf_ && !root->activeInHierarchy_ && !root->constructing_)
            ObjectBecameActive(*root);
    return s;
}

void World::ReplaceScenes(LoadSceneMode) {
    std::vector<Scene*> old;
    for (auto& s : scenes_)
        if (s.get() != persistent_) old.push_back(s.get());
    for (Scene* s : old) UnloadScene(*s);
}

void World::UnloadScene(Scene& scene) {
    TearDownScene(scene);
    std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
    if (&scene == persistent_) persistent_ = nullptr;
}

void World::TearDownScene(Scene& scene) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(scene);
    std::vector<GameObject*> gone;
    auto roots = scene.roots_;
    for (GameObject* root : roots)
        if (!root->dead_) DestroyTree(*root, gone);
    // Objects whose destroy was requested but not yet carried out go with the scene.
    std::erase_if(destroyObjects_, [&](GameObject* g) { return g->scene_ == &scene; });
    std::erase_if(destroyComponents_, [&](Component* c) { return c->owner_->scene_ == &scene; });
    CompactLists();
    scene.EraseDead();
    scene.objects_.clear();
    scene.roots_.clear();
}

GameObject* World::Find(std::string_view nameOrPath) const {
    for (auto& s : scenes_) {
        if (nameOrPath.find('/') != std::string_view::npos) {
            if (GameObject* g = s->Find(nameOrPath); g && g->activeInHierarchy()) return g;
            continue;
        }
        GameObject* found = nullptr;
        s->ForEachObject([&](GameObject& g) {
            if (!found && g.activeInHierarchy() && g.name() == nameOrPath) found = &g;
        });
        if (found) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- application events

void World::Pause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->dead_ && c->created_ && c->gameObject().activeInHierarchy()) c->OnApplicationPause(paused);
    }
}

void World::Quit() {
    if (quitting_) return;
    quitting_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->dead_ && c->created_ && c->gameObject().activeInHierarchy()) c->OnApplicationQuit();
    }
    while (!scenes_.empty()) {
        TearDownScene(*scenes_.back());
        scenes_.pop_back();
    }
    persistent_ = nullptr;
}

}  // namespace engine
