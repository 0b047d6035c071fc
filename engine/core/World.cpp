/*
 * Runs the frame loop and takes components through their created, enabled, started, disabled and
 * destroyed calls. Frame moves time on, catches up the fixed steps, calls the update hooks,
 * routines and delayed calls, and ends with destroys, deferred scene changes and loads, in that
 * order. Unloads, attaches and quits asked for inside a hook are queued, because the objects whose
 * code is running must outlive the call. Destroyed objects are first marked dead and freed later,
 * once the lists that point at them are compacted. Walks that call hooks go by index or over a
 * copy, as hooks may change the lists.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// One of the two targets is set. They are Refs, so a target that went earlier is found empty when
// the time comes; due is in scaled game time.
struct World::DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
};

// The frame it was asked in is kept so that it runs in a later one, even with no delay. The
// cancelled flag also marks a call that has been made.
struct World::DelayedCall {
    Ref<Component> target;
    std::string method;
    double due;
    std::int64_t frame;
    bool cancelled = false;
};

// An unload, a quit or an immediate load asked for from component code.
struct World::Deferred {
    enum class Kind : std::uint8_t { Unload, Quit, Attach } kind;
    // An id rather than a pointer: the scene may be gone when the request is served, and then no
    // scene matches.
    std::uint64_t sceneId = 0;      // Unload
    std::unique_ptr<Scene> staged;  // Attach: built when asked for
    LoadSceneMode mode = LoadSceneMode::Single;
};

World* World::current_ = nullptr;

// Becomes the current world and remembers the one before, which the destructor restores, so nested
// worlds must go in the reverse order of their making. Without a clock it owns a manual one, and
// time then moves just by Advance.
World::World(Clock* clock) : previous_(current_), routines_(time_) {
    if (!clock) {
        ownClock_ = std::make_unique<ManualClock>();
        clock = ownClock_.get();
    }
    clock_ = clock;
    manualClock_ = dynamic_cast<ManualClock*>(clock);
    // The first frame measures from here, not from the clock's zero.
    lastClock_ = clock_->Now();
    MakeCurrent(this);
}

World::~World() {
    // Tear the scenes down with their disabled/destroyed calls while every system still exists.
    quitting_ = true;
    // Scenes still waiting to be attached are dropped without any hook, as they never ran.
    deferred_.clear();
    while (!scenes_.empty()) {
        TearDownScene(*scenes_.back());
        scenes_.pop_back();
    }
    routines_.StopAll();
    // Systems go after the scenes, because each teardown still calls SceneUnloading on them.
    systems_.clear();
    MakeCurrent(previous_);
}

// Sets both pointers together: the inline readers in Time go straight through the second one.
void World::MakeCurrent(World* world) {
    current_ = world;
    detail::currentTime = world ? &world->time_ : nullptr;
}

World& World::Current() { return *current_; }
World* World::CurrentOrNull() { return current_; }

// ---------------------------------------------------------------- frame loop

void World::Advance(double seconds) {
    // With any other clock the seconds are ignored and Frame measures what really passed.
    if (manualClock_) manualClock_->Advance(seconds);
    Frame();
}

void World::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) Advance(frameSeconds);
}

void World::RunFor(double seconds, double frameSeconds) {
    // The small margin absorbs rounding: ten frames of 0.1 may add up to just under 1, and an
    // eleventh would run without it. With the manual clock frameSeconds must be above 0, or the
    // end is never reached.
    double end = time_.realtime + seconds - 1e-9;
    while (time_.realtime < end) Advance(frameSeconds);
}

void World::Frame() {
    HookScope scope(*this);
    double now = clock_->Now();
    // A clock that steps back counts as no time passed.
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_.realtime += real;
    // After a stall of 2 s with the default cap, game time moves by a third of a second, about 16
    // fixed steps of 0.02 instead of 100; realtime still gets the full 2 s.
    double unscaled = std::min(real, static_cast<double>(time_.maximumDeltaTime));
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.unscaledTime += unscaled;
    time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
    time_.time += unscaled * time_.timeScale;
    ++time_.frameCount;

    // A small tolerance keeps 0.02 steps from slipping a step to rounding.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7) FixedStep();

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate();
    // Flushed again after the fixed steps and BeforeUpdate, so components enabled there are
    // started before their first Update.
    FlushStarts();
    CallHooks(updaters_, &Component::Update);
    routines_.Run(false);
    RunDelayedCalls();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    CallHooks(lateUpdaters_, &Component::LateUpdate);
    EndOfFrame();
}

void World::FixedStep() {
    // Moved on before the hooks, so the first step of 0.02 reads its time as 0.02, not 0.
    time_.fixedTime += time_.fixedDeltaTime;
    // Until this is cleared, Time::time() and deltaTime() give the fixed-step values, for the
    // routines of the step as well.
    time_.inFixedStep = true;
    FlushStarts();
    CallHooks(fixedUpdaters_, &Component::FixedUpdate);
    // By index: a hook may add a system (physics adds itself when a first collider appears).
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFixedStep();
    ++time_.fixedStepCount;
    routines_.Run(true);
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
        // The flag is read at the moment of the call, so a component switched off by an earlier
        // hook of this pass is passed over.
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

// The arrays run in parallel, one entry per component, and indexBySlot leads from a component's
// slot to its entry so that Set needs no search. With three entries present, a component in slot 7
// gets indexBySlot[7] = 3.
void World::HookList::Add(Component& c, HookBits hook) {
    if (indexBySlot.size() <= c.SlotIndex()) indexBySlot.resize(c.SlotIndex() + 1);
    indexBySlot[c.SlotIndex()] = static_cast<std::uint32_t>(items.size());
    items.push_back(&c);
    poses.push_back(c.transform_->PoseAddress());
    callable.push_back(HookOn(c, hook));
}

// The component must have been added to this list, or its slot leads to no entry of its own;
// HookStateChanged tests that first.
void World::HookList::Set(const Component& c, bool on) { callable[indexBySlot[c.SlotIndex()]] = on; }

// Closes the gaps and keeps the call order: of A, dead B and C, C moves from entry 2 to 1 and its
// slot is pointed there. Must run while the dead components still exist, since it reads their
// flag.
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

// Works the flags out afresh from the component's state, so callers change that state first and
// call this after. A component not yet registered has no entries to set.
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
        // Cleared before the tests, so a component that is off now can be queued again when it is
        // next enabled.
        c->startQueued_ = false;
        if (c->dead_ || c->started_ || !c->live_) continue;
        // Set before the hook, which makes the component callable: its first Update can follow in
        // the same frame.
        c->started_ = true;
        HookStateChanged(*c);
        c->OnStart();
    }
    pendingStarts_.clear();
}

// ---------------------------------------------------------------- lifecycle

void World::RegisterComponent(Component& c) {
    // A second entry would have its hooks called twice a frame.
    if (c.registered_) return;
    c.registered_ = true;
    components_.push_back(&c);
    if (c.hooks_ & kHookUpdate) updaters_.Add(c, kHookUpdate);
    if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.Add(c, kHookFixedUpdate);
    if (c.hooks_ & kHookLateUpdate) lateUpdaters_.Add(c, kHookLateUpdate);
}

// OnCreate runs once in a component's life, OnEnable each time it goes live. Each flag is set
// before its hook, so a hook that leads back here does not repeat it.
void World::CallCreateAndEnable(Component& c) {
    if (c.dead_) return;
    HookScope scope(*this);
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // Tested after OnCreate, which may have disabled the component, switched off its object or
    // even led to its enabling already.
    if (c.enabled_ && !c.live_ && !c.dead_ && c.gameObject().activeInHierarchy()) {
        c.live_ = true;
        HookStateChanged(c);
        c.OnEnable();
        // The start waits for the next FlushStarts; the queued flag keeps a component that is
        // switched off and on in between from being queued twice.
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
            // A child that is switched off itself keeps its whole branch inactive, and one under
            // construction waits for FinishConstruction.
            if (c.activeSelf_ && !c.activeInHierarchy_ && !c.constructing_ && !c.dead_) self(self, c);
        }
    };
    mark(mark, root);
    for (GameObject* go : order) {
        // The size is read again each time round, because a hook may add components to the object.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            if (!go->activeInHierarchy_ || go->dead_) break;  // a hook deactivated it again
            CallCreateAndEnable(*go->components_[i]);
        }
    }
}

// Works from the object downwards. Routines stop even for components that are disabled, while
// OnDisable goes just to the live ones.
void World::ObjectBecameInactive(GameObject& go) {
    HookScope scope(*this);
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
    // A copy: the disabled hooks of a child may re-parent it and so change the list.
    auto children = go.transform().children();
    for (Transform* child : children)
        if (child->gameObject().activeInHierarchy_) ObjectBecameInactive(child->gameObject());
}

// Unlike switching off the object, disabling a component does not stop its routines here.
void World::ComponentEnabledChanged(Component& c) {
    HookScope scope(*this);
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
    // Timed against scaled game time, so the wait stands still while the time scale is 0. Several
    // delayed requests may name one target; the flag below settles that when they fire.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back(
            std::make_unique<DelayedDestroy>(DelayedDestroy{&object, {}, time_.time + delaySeconds}));
        return;
    }
    // One entry in the queue per object, however often it is asked for.
    if (object.destroyRequested_ || object.dead_) return;
    object.destroyRequested_ = true;
    destroyObjects_.emplace_back(&object);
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
    destroyComponents_.emplace_back(&component);
}

void World::EndOfFrame() {
    if (!delayedDestroys_.empty()) {
        auto due = [this](const std::unique_ptr<DelayedDestroy>& d) { return d->due <= time_.time; };
        // Requests that fall due are moved out first, which leaves nulls for the erase below, and
        // then join this frame's flush.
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
    RunDeferred();

    if (!pendingLoads_.empty()) {
        // Taken as a whole, so a load asked for by the hooks of a scene attached here waits for
        // the next end of frame.
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        for (auto& [name, mode] : loads) {
            try {
                // The build comes before the attach: if it throws, the old scenes are still in
                // place and the remaining loads go on.
                AttachSceneAtOnce(BuildScene(name), mode);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
    }
    StepAsyncLoads();
}

void World::FlushDestroys() {
    // Destroyed calls may ask for more destroys; those are carried out in this same flush, up
    // to a bound: a chain that goes on longer waits for the next frame's flush.
    constexpr int kRounds = 64;
    for (int round = 0; !destroyObjects_.empty() || !destroyComponents_.empty(); ++round) {
        if (round == kRounds) {
            ReportQueuedDestroys(kRounds);
            return;
        }
        // Moved into locals, so requests made by the hooks below fill the members again and form
        // the next round.
        std::vector<Ref<Component>> comps = std::move(destroyComponents_);
        std::vector<Ref<GameObject>> objects = std::move(destroyObjects_);
        destroyComponents_.clear();
        destroyObjects_.clear();
        for (auto& c : comps)
            if (c && !c->dead_) DestroyComponentNow(*c);
        // Collects every object that dies in this round, to know which scenes must free some.
        std::vector<GameObject*> gone;
        for (auto& o : objects) {
            if (!o || o->dead_) continue;
            GameObject& go = *o;
            DestroyTree(go, gone);
            // Unlinks just the top of each tree; those below keep their links and are freed along
            // with it.
            if (Transform* p = go.transform().parent_) {
                std::erase(p->children_, go.transform_);
                p->TreeChanged();
            } else {
                go.scene().RemoveRoot(&go);
            }
        }
        // Has to come before anything is freed, as compaction reads the dead flag through raw
        // pointers.
        CompactLists();
        // Components destroyed on their own are freed here. Those whose object died in the same
        // round still exist too, because the objects are erased last.
        for (auto& c : comps) {
            if (!c) continue;
            auto& list = c->owner_->components_;
            Component* raw = c.Get();
            std::erase_if(list, [raw](auto& p) { return p.get() == raw; });
        }
        // Each scene once: EraseDead goes through all its objects.
        std::vector<Scene*> scenes;
        for (GameObject* g : gone)
            if (std::find(scenes.begin(), scenes.end(), g->scene_) == scenes.end()) scenes.push_back(g->scene_);
        for (Scene* s : scenes) s->EraseDead();
    }
}

void World::ReportQueuedDestroys(int rounds) const {
    std::string names;
    auto add = [&names](const std::string& what) { names += (names.empty() ? "" : ", ") + what; };
    for (const auto& o : destroyObjects_)
        if (o) add("object '" + o->Path() + "'");
    for (const auto& c : destroyComponents_) {
        if (!c) continue;
        const std::string& type = c->type_ && !c->type_->name.empty() ? c->type_->name : "component";
        add(type + " on '" + c->gameObject().Path() + "'");
    }
    Log::Error("Destroy requests still queued after " + std::to_string(rounds) + " rounds: " + names);
}

// Calls OnDisable before OnDestroy, and OnDestroy just for a component that had its OnCreate. It
// is marked dead after the hooks, and its memory stays until FlushDestroys has compacted the
// lists.
void World::DestroyComponentNow(Component& c) {
    HookScope scope(*this);
    StopRoutinesOf(c);
    if (c.live_) {
        c.live_ = false;
        HookStateChanged(c);
        c.OnDisable();
    }
    if (c.created_) c.OnDestroy();
    c.dead_ = true;
    HookStateChanged(c);
    // Both versions move on so that lookups kept by callers are made again and do not return the
    // dead component.
    ++c.owner_->componentsVersion_;
    c.owner_->transform().TreeChanged();
    c.owner_->transform().ComponentsChanged();
    listsDirty_ = true;
}

void World::DestroyTree(GameObject& go, std::vector<GameObject*>& gone) {
    HookScope scope(*this);
    // Disables the whole subtree before the first OnDestroy, so no object's destroyed hook finds a
    // child of its own still running.
    if (go.activeInHierarchy_) ObjectBecameInactive(go);
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        // It was destroyed on its own earlier and has had its calls.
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
    // Children follow their parent, over a copy because their hooks may change the list.
    auto children = go.transform().children();
    for (Transform* child : children)
        if (!child->gameObject().dead_) DestroyTree(child->gameObject(), gone);
}

void World::CompactLists() {
    // Set wherever something is marked dead; frames without a death skip the scans.
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto dead = [](Component* c) { return c->dead_; };
    std::erase_if(components_, dead);
    updaters_.Compact();
    fixedUpdaters_.Compact();
    lateUpdaters_.Compact();
    std::erase_if(pendingStarts_, dead);
    // Calls waiting on a dead component go as well, or their Ref would be looked at until they
    // fell due.
    std::erase_if(delayedCalls_, [](auto& d) { return !d->target || d->target->dead_; });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.handle) return {};
    // Deactivating an object stops its routines, so none may begin on an inactive one. The caller
    // gets an empty handle.
    if (owner.dead_ || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Sequence not started: object '" + owner.gameObject().Path() + "' is inactive");
        return {};
    }
    HookScope scope(*this);
    return routines_.Start(owner, std::move(routine));
}

void World::StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }

void World::StopRoutinesOf(const Component& owner) { routines_.StopOwnedBy(owner); }

std::size_t World::RoutineCount() const { return routines_.Count(); }

// ---------------------------------------------------------------- delayed calls

void World::Invoke(Component& target, std::string_view method, double delaySeconds) {
    delayedCalls_.push_back(std::make_unique<DelayedCall>(
        DelayedCall{&target, std::string(method), time_.time + std::max(0.0, delaySeconds), time_.frameCount}));
}

// An empty method name covers all calls of the target. Entries are just marked, since this may be
// called from a handler while RunDelayedCalls walks the list.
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
    // The count is taken once, so calls added by a handler are left for a later frame.
    for (std::size_t i = 0, n = delayedCalls_.size(); i < n; ++i) {
        // The reference outlives growth of the list, because the entries are held by pointer and
        // stay where they are.
        DelayedCall& d = *delayedCalls_[i];
        if (d.cancelled || !d.target || d.frame >= time_.frameCount || d.due > time_.time) continue;
        // Spent before the handler runs: IsInvoking is already false inside it, and it may ask for
        // the same method again.
        d.cancelled = true;
        Component& c = *d.target;
        // A call that falls due while its object is inactive is dropped, not put off.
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
    // Running from the start, so objects get their hooks as they are added; a staged scene stays
    // silent until it is attached.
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

// Made at first use. ReplaceScenes leaves it out, which is how its objects outlast a Single load.
Scene& World::PersistentScene() {
    if (!persistent_) persistent_ = &CreateScene("DontDestroyOnLoad");
    return *persistent_;
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, as a child has to live in its parent's scene. No hooks are called.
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
    // The subtree is listed before any object changes owner.
    collect(collect, root);
    for (GameObject* g : subtree) target.Adopt(from.Release(g));
    target.AddRoot(&root);
}

void World::LoadScene(std::string name, LoadSceneMode mode) { pendingLoads_.emplace_back(std::move(name), mode); }

// Runs the builder to its end in one go; Step returns the share done, and 1 means finished. An
// unknown name throws, which LoadSceneNow passes on to its caller and EndOfFrame logs.
std::unique_ptr<Scene> World::BuildScene(std::string_view name) {
    std::unique_ptr<SceneBuilder> builder = sceneSource_ ? sceneSource_(name) : nullptr;
    if (!builder) throw std::runtime_error("Scene '" + std::string(name) + "' is not in the content");
    auto staged = MakeStagedScene(std::string(name));
    while (builder->Step(*staged) < 1.0f) {
    }
    return staged;
}

Scene& World::LoadSceneNow(std::string_view name, LoadSceneMode mode) { return AttachScene(BuildScene(name), mode); }

Ref<AsyncOperation> World::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    auto op = std::make_unique<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    op->builder_ = sceneSource_ ? sceneSource_(name) : nullptr;
    // An unknown scene still yields an operation, already failed, so the caller can read the error
    // from it.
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
    // Finished operations are kept for one more frame so callers can see the result: one done in
    // frame 8 is erased at the end of frame 9.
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
                // Building fills the first nine tenths and activation the last: half built reads
                // 0.45.
                op.progress_ = 0.9f * std::clamp(share, 0.0f, 1.0f);
            } catch (const std::exception& e) {
                op.error_ = e.what();
                Log::Error(op.error_);
                op.failed_ = true;
                op.doneFrame_ = time_.frameCount;
            }
            return;
        }
        // A built scene that may not be activated yet stays at 0.9 and holds back the loads behind
        // it, as the function returns either way.
        if (op.allowSceneActivation) {
            AttachSceneAtOnce(std::move(op.scene_), op.mode_);
            op.progress_ = 1.0f;
            op.isDone_ = true;
            op.doneFrame_ = time_.frameCount;
        }
        return;
    }
}

// Inside a hook the scene is returned still staged and starts running at the end of a frame. The
// reference stays good, since moving the pointer does not move the scene.
Scene& World::AttachScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (!InHook()) return AttachSceneAtOnce(std::move(scene), mode);
    Scene& s = *scene;
    s.world_ = this;
    deferred_.push_back({Deferred::Kind::Attach, 0, std::move(scene), mode});
    return s;
}

Scene& World::AttachSceneAtOnce(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    // The old scenes go before the new one is added to the list, or it would be unloaded with
    // them.
    if (mode == LoadSceneMode::Single) ReplaceScenes(mode);
    Scene& s = *scene;
    s.world_ = this;
    s.running_ = true;
    scenes_.push_back(std::move(scene));
    // Every component is registered before the first hook runs. Registering calls no component
    // code, so the objects cannot change under this walk.
    s.ForEachObject([this](GameObject& go) {
        for (auto& c : go.components_) {
            if (c.get() != go.transform_) RegisterComponent(*c);
        }
    });
    // A copy, because hooks may create or re-parent roots.
    auto roots = s.roots_;
    for (GameObject* root : roots)
        if (!root->dead_ && root->activeSelf_ && !root->activeInHierarchy_ && !root->constructing_)
            ObjectBecameActive(*root);
    return s;
}

void World::ReplaceScenes(LoadSceneMode) {
    // Listed first, since each unload erases from scenes_.
    std::vector<Scene*> old;
    for (auto& s : scenes_)
        if (s.get() != persistent_) old.push_back(s.get());
    for (Scene* s : old) UnloadSceneAtOnce(*s);
}

void World::UnloadScene(Scene& scene) {
    if (InHook()) {
        deferred_.push_back({Deferred::Kind::Unload, scene.id_, nullptr, LoadSceneMode::Single});
        return;
    }
    UnloadSceneAtOnce(scene);
}

void World::UnloadSceneAtOnce(Scene& scene) {
    TearDownScene(scene);
    std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
    // Forgotten, so that the next PersistentScene call makes a new one.
    if (&scene == persistent_) persistent_ = nullptr;
}

void World::TearDownScene(Scene& scene) {
    // Systems are told first, while the objects of the scene are still whole.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(scene);
    // Destroyed calls may make objects in the scene that is going, or add components to
    // objects that went: those go too, with their own calls. A chain that never ends is cut.
    std::vector<GameObject*> gone;
    // True while an object, or a component added to it after its death, still has to be destroyed.
    auto unsettled = [](const GameObject& g) {
        if (!g.dead_) return true;
        for (auto& c : g.components_)
            if (!c->dead_) return true;
        return false;
    };
    auto roots = scene.roots_;
    for (GameObject* root : roots)
        if (!root->dead_) DestroyTree(*root, gone);
    for (int round = 0;; ++round) {
        std::vector<GameObject*> left;
        for (auto& o : scene.objects_)
            if (unsettled(*o)) left.push_back(o.get());
        if (left.empty()) break;
        // Cut off here: what is left is marked dead with its routines stopped but gets no more
        // hooks, as these could make further objects.
        if (round == 64) {
            Log::Error("Scene '" + scene.name() + "' still made objects after 64 rounds of its teardown");
            for (GameObject* g : left) {
                for (auto& c : g->components_) {
                    StopRoutinesOf(*c);
                    c->dead_ = true;
                    HookStateChanged(*c);
                }
                g->dead_ = true;
            }
            listsDirty_ = true;
            break;
        }
        for (GameObject* g : left)
            if (unsettled(*g)) DestroyTree(*g, gone);
    }
    // The World's lists let go of the dead components before the scene frees them.
    CompactLists();
    scene.EraseDead();
    scene.objects_.clear();
    scene.roots_.clear();
}

// Finds active objects alone, unlike Scene::Find, and goes through the scenes in the order they
// were added. When a path leads to an inactive object, the search goes on in the next scene.
GameObject* World::Find(std::string_view nameOrPath) const {
    for (auto& s : scenes_) {
        if (nameOrPath.find('/') != std::string_view::npos) {
            if (GameObject* g = s->Find(nameOrPath); g && g->activeInHierarchy()) return g;
            continue;
        }
        GameObject* found = nullptr;
        // The walk cannot be stopped early, so the test on found keeps the first match.
        s->ForEachObject([&](GameObject& g) {
            if (!found && g.activeInHierarchy() && g.name() == nameOrPath) found = &g;
        });
        if (found) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- application events

void World::Pause(bool paused) {
    HookScope scope(*this);
    // The size is read again each time, so a component added by one of these hooks is reached too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->dead_ && c->created_ && c->gameObject().activeInHierarchy()) c->OnApplicationPause(paused);
    }
}

void World::Quit() {
    // One quit request at a time: more of them, or one made by a hook during the quit itself, do
    // nothing.
    if (quitting_ || quitAsked_) return;
    if (InHook()) {
        quitAsked_ = true;
        deferred_.push_back({Deferred::Kind::Quit, 0, nullptr, LoadSceneMode::Single});
        return;
    }
    QuitAtOnce();
}

void World::QuitAtOnce() {
    if (quitting_) return;
    quitting_ = true;
    // Holds for the teardown too, so a scene change asked for by a quit or destroyed hook is
    // queued instead of touching scenes_ during the loop below.
    HookScope scope(*this);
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

void World::RunDeferred() {
    // What these calls ask for in turn waits for the next end of frame.
    auto requests = std::move(deferred_);
    deferred_.clear();
    for (Deferred& d : requests) {
        switch (d.kind) {
            case Deferred::Kind::Quit:
                // Requests after the quit are dropped with the local list, staged scenes included.
                QuitAtOnce();
                return;  // nothing is left to unload or load into
            case Deferred::Kind::Attach:
                if (d.staged) AttachSceneAtOnce(std::move(d.staged), d.mode);
                break;
            case Deferred::Kind::Unload: {
                // Looked up by id at the last moment, as an earlier request in this list may have
                // removed the scene.
                auto loaded =
                    std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->id_ == d.sceneId; });
                if (loaded != scenes_.end()) UnloadSceneAtOnce(**loaded);  // else it went another way
                break;
            }
        }
    }
}

}  // namespace engine
