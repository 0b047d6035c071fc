#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && owner_->scene().running() && owner_->activeInHierarchy()) {
        owner_->scene().world()->ComponentEnabledChanged(*this);
    }
}

void Component::SetHookIdle(HookBits hook, bool idle) {
    const auto bits = static_cast<std::uint8_t>(idle ? idleHooks_ | hook : idleHooks_ & ~hook);
    if (bits == idleHooks_) return;
    idleHooks_ = bits;
    if (registered_) owner_->scene().world()->HookIdleChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) World::Current().StopRoutine(handle);
    handle = {};
}

void Component::StopAllRoutines() { World::Current().StopRoutinesOf(*this); }

void Component::Invoke(std::string_view method, float delaySeconds) {
    World::Current().Invoke(*this, method, delaySeconds);
}
void Component::CancelInvoke(std::string_view method) { World::Current().CancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return World::Current().IsInvoking(*this, method); }

// ---------------------------------------------------------------- MessageTable / registry

void MessageTable::ReportBadArgument(const std::string& name) {
    Log::Error("Message '" + name + "' was sent with an argument of the wrong type");
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, type] : byName_) out.push_back(name);
    return out;
}

// ---------------------------------------------------------------- GameObject

const std::string& InternTag(std::string_view tag) {
    // Node-based: a stored text never moves. Never emptied (the set of tags is small) and
    // never destroyed: an object of static lifetime may read its tag after every destructor ran.
    static auto* texts = new std::unordered_set<std::string, TagHash, std::equal_to<>>();
    auto it = texts->find(tag);
    if (it == texts->end()) it = texts->emplace(tag).first;
    return *it;
}

GameObject::GameObject(Scene& scene, std::string name)
    : tag_(&InternTag("Untagged")), scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->transform_ = transform_;
    t->type_ = &ComponentRegistry::Instance().Ensure<Transform>();
    const ComponentType* type = t->type_;
    components_.push_back({std::move(t), type});
}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (constructing_ || !scene_->running()) return;
    Transform* parent = transform_->parent();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    World& world = *scene_->world();
    if (active && parentActive && !activeInHierarchy_) world.ObjectBecameActive(*this);
    if (!active && activeInHierarchy_) world.ObjectBecameInactive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* c = component.get();
    c->owner_ = this;
    c->transform_ = transform_;
    c->type_ = &type;
    c->hooks_ = type.hooks;
    components_.push_back({std::move(component), &type});
    ++componentsVersion_;
    transform_->TreeChanged();
    transform_->ComponentsChanged();
    if (scene_->running()) {
        World& world = *scene_->world();
        world.RegisterComponent(*c);
        if (activeInHierarchy_ && !constructing_) world.CallCreateAndEnable(*c);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    // Lookups by type trust the registered type to be the component's own class.
    Component* raw = component.get();
    if (!raw || std::type_index(typeid(*raw)) != type.type)
        throw std::invalid_argument("a component added to \"" + name_ + "\" is not of its registered type \"" +
                                    type.name + "\"");
    Component& ref = *raw;
    Attach(std::move(component), type);
    return ref;
}

void GameObject::SendMessage(std::string_view method, const std::any& argument, SendMessageOptions options) {
    int received = 0;
    if (activeInHierarchy_) {
        // Handlers may add components; visit those present when the message was sent.
        std::size_t count = components_.size();
        for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->dead_ || !c->type_) continue;
            if (const auto* handler = c->type_->messages.Find(method)) {
                (*handler)(*c, argument);
                ++received;
            }
        }
    }
    if (received == 0 && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(method) + " has no receiver on '" + Path() + "'");
    }
}

void Destroy(GameObject& object, float delaySeconds) { object.scene().world()->RequestDestroy(object, delaySeconds); }
void Destroy(Component& component, float delaySeconds) {
    component.scene().world()->RequestDestroy(component, delaySeconds);
}
void Destroy(Ref<GameObject> object, float delaySeconds) {
    if (object) Destroy(*object, delaySeconds);
}

// ---------------------------------------------------------------- Transform

Vec3 Transform::ComposedPosition() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

Quat Transform::ComposedRotation() const { return parent_->rotation() * localRotation_; }

void Transform::SetRotation(Quat world) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
    Moved();
}

void Transform::Moved() {
    ++poseVersion_;
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->PoseChanged();
    for (Transform* child : children_) child->Moved();
}

void Transform::AddWatcher(TransformWatcher& w) {
    w.nextWatcher_ = watchers_;
    watchers_ = &w;
}

void Transform::RemoveWatcher(TransformWatcher& w) {
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link != &w) continue;
        *link = w.nextWatcher_;
        w.nextWatcher_ = nullptr;
        return;
    }
}

void Transform::ComponentsChanged() {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->ComponentsChanged();
}

void Transform::Reparented() {
    ++lineageVersion_;
    for (Transform* child : children_) child->Reparented();
}

Vec3 Transform::ComposedScale() const { return Vec3::Scale(parent_->lossyScale(), localScale_); }

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation().Rotate(Vec3::Scale(lossyScale(), local));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().Inverse().Rotate(world - position());
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        const auto& roots = gameObject().scene().RootObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    list.push_back(this);
    parent_->TreeChanged();  // the order of a search below the parent changed
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : t->children_) {
            if (!child->gameObject().dead_ && child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + gameObject().Path() + "' under its own child '" +
                   newParent->gameObject().Path() + "'");
        return;
    }
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    GameObject& go = gameObject();
    bool wasActive = go.activeInHierarchy();

    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->TreeChanged();
    } else {
        go.scene().RemoveRoot(&go);
    }

    Scene& oldScene = go.scene();
    Scene& newScene = newParent ? newParent->gameObject().scene() : oldScene;
    if (&oldScene != &newScene) {
        std::vector<std::unique_ptr<GameObject>> moved;
        auto collect = [&](auto& self, Transform& t) -> void {
            moved.push_back(oldScene.Release(&t.gameObject()));
            for (Transform* child : t.children_) self(self, *child);
        };
        collect(collect, *this);
        for (auto& m : moved) newScene.Adopt(std::move(m));
    }
    parent_ = newParent;
    Reparented();
    Moved();
    if (newParent) {
        newParent->children_.push_back(this);
        newParent->TreeChanged();
    } else {
        newScene.AddRoot(&go);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Moved();
    }

    if (go.constructing_ || !newScene.running()) return;
    bool nowActive = go.activeSelf() && (!parent_ || parent_->gameObject().activeInHierarchy());
    World& world = *newScene.world();
    if (nowActive && !wasActive) world.ObjectBecameActive(go);
    if (!nowActive && wasActive) world.ObjectBecameInactive(go);
}

// ---------------------------------------------------------------- Scene

Scene::Scene(World* world, std::string name) : world_(world), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    Scene& target = parent ? parent->gameObject().scene() : *this;
    auto owned = std::make_unique<GameObject>(target, std::move(name));
    GameObject& go = *owned;
    target.objects_.push_back(std::move(owned));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        parent->TreeChanged();
        go.constructing_ = parent->gameObject().constructing_;
    } else {
        target.roots_.push_back(&go);
    }
    if (target.running_ && !go.constructing_ && (!parent || parent->gameObject().activeInHierarchy())) {
        target.world_->ObjectBecameActive(go);
    }
    return go;
}

GameObject& Scene::CreateObjectDeferred(std::string name, Transform* parent) {
    Scene& target = parent ? parent->gameObject().scene() : *this;
    auto owned = std::make_unique<GameObject>(target, std::move(name));
    GameObject& go = *owned;
    go.constructing_ = true;
    target.objects_.push_back(std::move(owned));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        parent->TreeChanged();
    } else {
        target.roots_.push_back(&go);
    }
    return go;
}

void Scene::FinishConstruction(GameObject& root) {
    auto clear = [](auto& self, GameObject& go) -> void {
        go.constructing_ = false;
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    clear(clear, root);
    if (!running_ || !root.activeSelf()) return;
    Transform* parent = root.transform().parent();
    if (!parent || parent->gameObject().activeInHierarchy()) world_->ObjectBecameActive(root);
}

GameObject* Scene::Find(std::string_view pathOrName) const {
    auto slash = pathOrName.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = pathOrName.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->dead_ || root->name() != first) continue;
            if (Transform* t = root->transform().Find(pathOrName.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (!o->dead_ && o->name() == pathOrName) return o.get();
    return nullptr;
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
    if (it == objects_.end()) return {};
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    if (world_) ++world_->sceneMoves_;
    objects_.push_back(std::move(go));
}

void Scene::EraseDead() {
    std::erase_if(roots_, [](GameObject* g) { return g->dead_; });
    std::erase_if(objects_, [](auto& g) { return g->dead_; });
}

}  // namespace engine
