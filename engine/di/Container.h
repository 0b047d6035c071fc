#pragma once
// The injection container of one scene: single shared instances, the scene's signal bus,
// injection into scene components and a per-frame tick.
//
// What it assumes and why:
//  - Everything it hands out is an engine Object, and every handle to it is a Ref: classes it
//    makes live exactly as long as the container, scene components stay owned by their
//    objects, and a Ref to either reads empty once its target is gone.
//  - A binding says where its one instance comes from:
//      Single<T>(args...)    made by the container, on first request or (Eager) when built;
//                            Need<U>() among the arguments stands for the container's U
//      Instance(ref)         an object that already exists (a scene component, an asset)
//      SceneComponent<T>()   the first T in the container's scene, found on first request
//    and under which types it can be asked for: T itself, plus As<I...>(), or only I...
//    (OnlyAs<I...>()). C++ cannot list a class's bases, so interfaces are named.
//  - Build makes the eager instances and every one whose class is Tickable, in binding order;
//    Tick then calls them once per frame in that order.
//  - The signal bus is bound as SignalBus from the start.
//  - Bad wiring (nothing bound, bound twice, a constructor that needs itself) is one clear
//    error line and an empty Ref; the caller carries on, as for any missing optional part.
//    The line says what asked: which class was being made, which component injected, or
//    which signal fired.
//  - Made instances go in the reverse order of their making, then the bus.
//
//   c.DeclareSignal<Picked>();
//   c.Single<Purse>(Need<PurseLabel>());                 // Purse(Ref<PurseLabel>)
//   c.Single<Spawner>(Need<SignalBus>(), 3).OnlyAs<Tickable>().Eager();
//   c.SceneComponent<PurseLabel>();
//   c.Subscribe<Picked>(&Purse::OnPicked);               // Purse's single instance, at each fire
//   c.Build();
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"

namespace engine::di {

class Container;

// A class made or handed out by the container that wants a call every frame.
class Tickable {
   public:
    virtual ~Tickable() = default;
    virtual void Tick() = 0;
};

// A scene component that takes what it needs from its scene's container. The scene's context
// calls Inject before the component's created hook:
//   void Inject(di::Container& c) override { c.Fill(_coinsController, _pickController); }
class Injectable {
   public:
    virtual ~Injectable() = default;
    virtual void Inject(Container& container) = 0;
};

// A constructor argument that the container fills with its own T (a Ref<T>).
template <class T>
struct Need {};

template <class T>
class BindingBuilder;

class Container {
   public:
    explicit Container(Scene* scene = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The scene whose components SceneComponent finds; null for a container made in code.
    Scene* scene() const { return scene_; }
    SignalBus& signals() { return *bus_; }

    // ---------------------------------------------------------------- bindings
    template <class T, class... Args>
    BindingBuilder<T> Single(Args&&... args);
    template <class T>
    BindingBuilder<T> Instance(Ref<T> instance);
    template <class T>
    BindingBuilder<T> Instance(T& instance) {
        return Instance(Ref<T>(&instance));
    }
    template <class T>
    BindingBuilder<T> SceneComponent();

    // ---------------------------------------------------------------- signals
    template <class S>
    void DeclareSignal() {
        bus_->Declare<S>();
    }
    // C's single instance handles S; it is taken from the container at each fire.
    template <class S, class C>
    Connection Subscribe(void (C::*method)(const S&)) {
        return SubscribeResolved<S, C>(MethodKey::Of(method), [method](C& c, const S& s) { (c.*method)(s); });
    }
    template <class S, class C>
    Connection Subscribe(void (C::*method)()) {
        return SubscribeResolved<S, C>(MethodKey::Of(method), [method](C& c, const S&) { (c.*method)(); });
    }
    // handler(T& single, const S& signal), for a method that wants a field of the signal.
    template <class S, class T, detail::HandlerOf<T, S> F>
    Connection Subscribe(F handler) {
        return SubscribeResolved<S, T>({}, std::move(handler));
    }

    // ---------------------------------------------------------------- asking
    // The one instance bound as T; an error line and an empty Ref when there is none.
    template <class T>
    Ref<T> Get() {
        return Cast<T>(GetObject(typeid(T), TypeName<T>(), true));
    }
    // Same, silent: for something that may be missing.
    template <class T>
    Ref<T> Find() {
        return Cast<T>(GetObject(typeid(T), TypeName<T>(), false));
    }
    // Every instance bound as T, in binding order.
    template <class T>
    std::vector<Ref<T>> All() {
        std::vector<Ref<T>> out;
        for (Object* o : GetAll(typeid(T)))
            if (auto r = Cast<T>(o)) out.push_back(r);
        return out;
    }
    // Sets each field to Get of its type: c.Fill(_coinsController, _signalBus);
    template <class... T>
    void Fill(Ref<T>&... fields) {
        ((fields = Get<T>()), ...);
    }

    // ---------------------------------------------------------------- life
    // Makes the eager and the ticking instances, in binding order. Once.
    void Build();
    bool built() const { return built_; }
    // One call per frame: every ticking instance that exists, in binding order.
    void Tick();
    // The component's Inject hook, if it has one.
    void Inject(Component& component);
    // Every component of the object and its children (inactive ones too), depth first.
    void InjectTree(GameObject& root);
    // The Injectable components of the object and its children, in that order.
    static void CollectInjectables(GameObject& root, std::vector<Ref<Component>>& out);

   private:
    template <class T>
    friend class BindingBuilder;

    struct Binding {
        enum class Source { Made, Instance, Scene };
        Source source = Source::Made;
        std::string_view name;  // of the class, for error lines
        std::type_index type = typeid(void);
        std::vector<std::type_index> contracts;
        std::function<std::unique_ptr<Object>(Container&)> make;
        Component* (*find)(Scene&) = nullptr;
        Tickable* (*asTickable)(Object*) = nullptr;  // set when the class ticks
        std::unique_ptr<Object> owned;
        Ref<Object> instance;
        const Component* component = nullptr;
        Tickable* ticker = nullptr;
        bool eager = false;
        bool making = false;
    };
    // What is asking, for the error lines.
    struct Asker {
        enum class Kind { Making, Injecting, Firing } kind;
        std::string_view name;
        const Component* component = nullptr;
    };
    struct AskerScope {
        Container& c;
        AskerScope(Container& container, Asker asker) : c(container) { c.askers_.push_back(asker); }
        ~AskerScope() { c.askers_.pop_back(); }
    };

    template <class T>
    Binding& NewBinding(Binding::Source source) {
        auto b = std::make_unique<Binding>();
        b->source = source;
        b->name = TypeName<T>();
        b->type = typeid(T);
        if constexpr (std::is_base_of_v<Tickable, T>)
            b->asTickable = [](Object* o) -> Tickable* { return dynamic_cast<T*>(o); };
        Binding& ref = *b;
        bindings_.push_back(std::move(b));
        AddContract(ref, typeid(T));
        return ref;
    }

    template <class T>
    static Ref<T> Cast(Object* o) {
        if (!o) return {};
        return Ref<Object>(o).template As<T>();
    }

    template <class U>
    Ref<U> Argument(const Need<U>&) {
        return Get<U>();
    }
    template <class A>
    const A& Argument(const A& value) {
        return value;
    }

    template <class S, class T, class F>
    Connection SubscribeResolved(MethodKey key, F handler) {
        SignalBus::Handler h;
        h.key = key;
        h.call = [this, handler = std::move(handler)](const void* signal) mutable {
            Ref<T> target;
            {
                AskerScope asking(*this, {Asker::Kind::Firing, TypeName<S>()});
                target = Get<T>();
            }
            if (target) handler(*target, *static_cast<const S*>(signal));
        };
        return bus_->AddHandler(typeid(S), TypeName<S>(), std::move(h));
    }

    void AddContract(Binding& b, std::type_index type);
    void RemoveContract(Binding& b, std::type_index type);
    Object* GetObject(std::type_index type, std::string_view name, bool report);
    std::vector<Object*> GetAll(std::type_index type);
    Object* Obtain(Binding& b, bool report);
    void Took(Binding& b, Object* instance, const Component* component);
    static bool Live(const Binding& b);
    void Report(const std::string& text) const;

    Scene* scene_;
    std::unique_ptr<SignalBus> bus_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<std::type_index, std::vector<Binding*>> byType_;
    std::vector<Binding*> madeOrder_;
    std::vector<Asker> askers_;
    bool built_ = false;
};

// Returned by the binding calls to say more about the binding.
template <class T>
class BindingBuilder {
   public:
    // Can also be asked for as each I.
    template <class... I>
    BindingBuilder& As() {
        static_assert((std::is_convertible_v<T*, I*> && ...), "a class can only be bound as its public bases");
        (container_->AddContract(*binding_, typeid(I)), ...);
        return *this;
    }
    // Can be asked for only as I..., not as T itself.
    template <class... I>
    BindingBuilder& OnlyAs() {
        container_->RemoveContract(*binding_, typeid(T));
        return As<I...>();
    }
    // Made (or found) when the container is built rather than on first request.
    BindingBuilder& Eager() {
        binding_->eager = true;
        return *this;
    }

   private:
    friend class Container;
    BindingBuilder(Container& container, Container::Binding& binding) : container_(&container), binding_(&binding) {}
    Container* container_;
    Container::Binding* binding_;
};

template <class T, class... Args>
BindingBuilder<T> Container::Single(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>,
                  "the container makes engine Objects, so Refs to them read empty once it is gone");
    static_assert(!std::is_base_of_v<Component, T>,
                  "a component belongs to its object: bind it with Instance or SceneComponent");
    Binding& b = NewBinding<T>(Binding::Source::Made);
    b.make = [stored = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)](Container& c) {
        return std::apply(
            [&c](const auto&... a) { return std::unique_ptr<Object>(std::make_unique<T>(c.Argument(a)...)); }, stored);
    };
    return BindingBuilder<T>(*this, b);
}

template <class T>
BindingBuilder<T> Container::Instance(Ref<T> instance) {
    static_assert(std::is_base_of_v<Object, T>, "an instance is handed out as a Ref, so it must be an engine Object");
    Binding& b = NewBinding<T>(Binding::Source::Instance);
    if (T* p = instance.Get()) {
        const Component* component = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) component = p;
        Took(b, p, component);
    } else {
        Report("Container: the instance bound as '" + std::string(b.name) + "' is missing");
    }
    return BindingBuilder<T>(*this, b);
}

template <class T>
BindingBuilder<T> Container::SceneComponent() {
    static_assert(std::is_base_of_v<Component, T>, "SceneComponent finds components");
    Binding& b = NewBinding<T>(Binding::Source::Scene);
    b.find = [](Scene& scene) -> Component* {
        Component* found = nullptr;
        scene.ForEachObject([&found](GameObject& go) {
            if (!found)
                if (auto r = go.GetComponent<T>()) found = r.Get();
        });
        return found;
    };
    return BindingBuilder<T>(*this, b);
}

}  // namespace engine::di
