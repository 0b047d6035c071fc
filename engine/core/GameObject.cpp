/*
 * Builds objects with their transform, attaches components, and turns activity changes, messages
 * and destroy requests into calls on components or the world. Both ways of adding a component end
 * in Attach, which links it to its object before the world hears of it. While an object is under
 * construction or its scene is not running, activity changes are only recorded.
 */
#include "engine/core/GameObject.h"

#include <functional>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string first.
struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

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
    // The transform is put in place directly, not through Attach, which already needs transform_
    // to be set. It is therefore the first entry in components_.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->transform_ = transform_;
    t->type_ = &ComponentRegistry::Instance().Ensure<Transform>();
    const ComponentType* type = t->type_;
    components_.push_back({std::move(t), type});
}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string_view tag) {
    tag_ = &InternTag(tag);
    transform_->TagChanged();
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // activeSelf_ is already stored, so whoever activates the object later can read it.
    if (constructing_ || !scene_->running()) return;
    Transform* parent = transform_->parent();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    World& world = *scene_->world();
    // Under an inactive parent, SetActive(true) leaves activeSelf_ true but parentActive false, so
    // the world is not told.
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
    // Moves the version on so that callers who cached a lookup on this object search again.
    ++componentsVersion_;
    transform_->TreeChanged();
    transform_->ComponentsChanged();
    // One added to an object whose destroyed calls ran goes with it, unseen by the world.
    if (scene_->running() && !dead_) {
        World& world = *scene_->world();
        world.RegisterComponent(*c);
        // By now the component is listed and registered, so lookups made from its create hook find
        // it. During construction this call is held back.
        if (activeInHierarchy_ && !constructing_) world.CallCreateAndEnable(*c);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    // Lookups by type trust the registered type to be the component's own class.
    Component* raw = component.get();
    // The null test must come first, since typeid of a dereferenced null pointer throws
    // std::bad_typeid. A wrong type would make ComponentAs static_cast a final class to something
    // it is not.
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
        World::HookScope scope(*scene_->world());
        // Handlers may add components; visit those present when the message was sent.
        std::size_t count = components_.size();
        // Walks by index because an added component may reallocate the list and invalidate
        // iterators. The second bound covers a list that has become shorter than count.
        for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->dead_ || !c->type_) continue;
            if (const auto* handler = c->type_->messages.Find(method)) {
                (*handler)(*c, argument);
                ++received;
            }
        }
    }
    // An inactive object delivers to nobody, so it also reports a missing receiver unless the
    // caller opted out.
    if (received == 0 && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(method) + " has no receiver on '" + Path() + "'");
    }
}

void Destroy(GameObject& object, float delaySeconds) { object.scene().world()->RequestDestroy(object, delaySeconds); }
void Destroy(Component& component, float delaySeconds) {
    component.scene().world()->RequestDestroy(component, delaySeconds);
}
void Destroy(Ref<GameObject> object, float delaySeconds) {
    // An empty Ref, or one whose object is already gone, is ignored.
    if (object) Destroy(*object, delaySeconds);
}

}  // namespace engine
