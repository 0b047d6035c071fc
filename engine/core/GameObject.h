#pragma once
// GameObject: a named, tagged node of a scene with its Transform and its components.
// The scene owns the object; the object owns its components. Code creates objects through
// Scene::CreateObject and destroys them with engine::Destroy (a request carried out at the
// end of the frame).
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Layout.h"
#include "engine/core/Transform.h"

namespace engine {

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// A Ref to `p`, which is `c` seen as T (T may be an interface that is not an Object).
template <class T>
Ref<T> RefAs(const Component* c, T* p) {
    Ref<T> r;
    r.SetRaw(p, c->SlotIndex(), c->Generation());
    return r;
}

// `c`, of registered type `type`, as a T, or null. A class nothing can derive from is told
// by its registered type, one pointer compare. Any other needs the run-time cast (which
// compares type names by text), but its answer depends on the component's class alone: each
// registered type's first answer is kept, so a type that is not a T is passed over without
// the cast, and without touching the component.
template <class T>
T* ComponentAs(Component* c, const ComponentType* type) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        static const ComponentType* const wanted = &ComponentRegistry::Instance().Ensure<T>();
        return type == wanted ? static_cast<T*>(c) : nullptr;
    } else {
        static std::vector<std::int8_t> isT;  // by type index: 0 not asked yet, 1 yes, -1 no
        const std::size_t i = type->index;
        if (i < isT.size() && isT[i] < 0) return nullptr;
        T* p = dynamic_cast<T*>(c);
        if (i >= isT.size()) isT.resize(i + 1, 0);
        isT[i] = p ? 1 : -1;
        return p;
    }
}
template <class T>
T* ComponentAs(Component* c) {
    return ComponentAs<T>(c, c->type());
}

// A component as its object holds it, with its registered type beside it: lookups by type
// read the object's list alone, not the memory of every component they pass over.
struct OwnedComponent {
    std::unique_ptr<Component> component;
    const ComponentType* type;
    Component* get() const { return component.get(); }
    Component* operator->() const { return component.get(); }
    Component& operator*() const { return *component; }
};

// The one stored copy of a tag text. Tags come from a small set (content and code constants),
// so each distinct text is kept once for the process: two objects carry the same tag exactly
// when their tag() is the same string object, and a filter compares addresses.
const std::string& InternTag(std::string_view tag);

class GameObject final : public Object {
   public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The interned text (see InternTag).
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    // Slash-separated names from the root, e.g. "Hero/Sensor".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), ComponentRegistry::Instance().Ensure<T>());
        return ref;
    }
    // Adds a component made elsewhere (by content); returns it.
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : components_)
            if (auto* p = ComponentAs<T>(c.get(), c.type); p && !c->dead_) return RefAs(c.get(), p);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* p = ComponentAs<T>(c.get(), c.type); p && !c->dead_) out.push_back(RefAs(c.get(), p));
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return {};
        if (auto r = GetComponent<T>()) return r;
        for (Transform* child : transform_->children())
            if (auto r = child->gameObject().GetComponentInChildren<T>(includeInactive)) return r;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then up the parents.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto r = t->gameObject().GetComponent<T>()) return r;
        return {};
    }
    const std::vector<OwnedComponent>& Components() const { return components_; }

    // Calls the handler named `method` on every component of this object that has one.
    void SendMessage(std::string_view method, const std::any& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    bool destroyRequested() const { return destroyRequested_; }
    bool destroyed() const { return dead_; }
    // Moves on whenever a component is added or goes: lets callers cache what they found.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

   private:
    friend class Scene;
    friend class World;
    friend class Component;
    friend class Transform;
    friend struct GameObjectLayout;
    void Attach(std::unique_ptr<Component> component, const ComponentType& type);
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* p = ComponentAs<T>(c.get(), c.type); p && !c->dead_) out.push_back(RefAs(c.get(), p));
        for (Transform* child : transform_->children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // built by content; lifecycle waits until the whole tree exists
    bool destroyRequested_ = false;
    bool dead_ = false;
    int layer_ = 0;
    std::uint32_t componentsVersion_ = 0;
    Transform* transform_;
    const std::string* tag_;
    Scene* scene_;
    std::string name_;
    std::vector<OwnedComponent> components_;
};

HEARTHOLD_LAYOUT_BEGIN
// The contact walk fetches two lines of an object ahead: what contact handlers and frame hooks
// read of it (activity, the components version, the transform, the tag, the name) is in them.
struct GameObjectLayout {
    static_assert(offsetof(GameObject, activeInHierarchy_) < 2 * kCacheLine);
    static_assert(offsetof(GameObject, componentsVersion_) + sizeof(std::uint32_t) <= 2 * kCacheLine);
    static_assert(offsetof(GameObject, transform_) + sizeof(Transform*) <= 2 * kCacheLine);
    static_assert(offsetof(GameObject, tag_) + sizeof(const std::string*) <= 2 * kCacheLine);
    static_assert(offsetof(GameObject, name_) + sizeof(std::string) <= 2 * kCacheLine);
};
HEARTHOLD_LAYOUT_END

inline Transform& Component::transform() const { return *transform_; }
template <class T>
Ref<T> Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

// What GetComponentInChildren<T> found below one object, kept while nothing below it changed
// (see Transform::treeVersion): a lookup made often, such as a unit's skeleton on every
// strike, walks the unit's objects only after one of them changed.
template <class T>
class ChildLookup {
   public:
    Ref<T> Find(const GameObject& root) {
        const std::uint32_t version = root.transform().treeVersion();
        if (root_.Get() != &root || version != version_) {
            found_ = root.GetComponentInChildren<T>();
            root_ = const_cast<GameObject*>(&root);
            version_ = version;
        }
        return found_;
    }

   private:
    Ref<GameObject> root_;
    Ref<T> found_;
    std::uint32_t version_ = 0;
};

// Destroy requests: carried out at the end of the frame (or after `delaySeconds` of game time).
void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component, float delaySeconds = 0);
void Destroy(Ref<GameObject> object, float delaySeconds = 0);

}  // namespace engine
