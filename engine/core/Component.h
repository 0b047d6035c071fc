#pragma once
// Component: one behaviour on a GameObject. The engine calls its hooks in this order:
//   OnCreate   once, when its object is first active in the hierarchy (also if the component is disabled)
//   OnEnable   each time it becomes enabled on an active object (right after OnCreate the first time)
//   OnStart    once, just before its first FixedUpdate/Update, at the next start flush of the frame
//   FixedUpdate / Update / LateUpdate   while enabled on an active object
//   OnDisable  each time it stops being enabled on an active object, and before OnDestroy
//   OnDestroy  once, when it goes (only if OnCreate ran)
//   OnApplicationPause(bool) / OnApplicationQuit   to every created component
// Per-frame hooks are called only for types that override them (see ComponentHooks).
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Layout.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Fields;
class Scene;
class World;
class MessageTable;
struct Routine;
class RoutineHandle;

enum HookBits : std::uint8_t {
    kHookUpdate = 1,
    kHookFixedUpdate = 2,
    kHookLateUpdate = 4,
};

class Component : public Object {
   public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled on an object that is active in the hierarchy (the enabled hook has run).
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }
    // Its created hook has run.
    bool created() const { return created_; }
    // Its destroyed hook has run; the memory goes later in the same end-of-frame flush, so a
    // Ref to it still reads set until then. Callers that keep handlers check this.
    bool destroyed() const { return dead_; }

    // Configured fields, listed once: content loading, template copies and dumps use this.
    virtual void Describe(Fields&) {}

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Timed sequences owned by this component. The sequence runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls the handler of `method` on this component after `delaySeconds` of game time.
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    std::uint8_t Hooks() const { return hooks_; }
    bool hookIdle(HookBits hook) const { return (idleHooks_ & hook) != 0; }
    const struct ComponentType* type() const { return type_; }

    // Hooks: public so that the engine can tell which ones a type overrides.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

   protected:
    // A per-frame hook with nothing to do until further notice (an agent without a path): it
    // is not called while idle, and the walk over the hooks passes over it without fetching
    // the component. Kept through disabling and enabling.
    void SetHookIdle(HookBits hook, bool idle);

   private:
    friend class GameObject;
    friend class World;
    friend class Scene;
    GameObject* owner_ = nullptr;
    // The object's transform, which never changes: most hooks start from it, and reaching it
    // through the object would fetch the object's memory first.
    Transform* transform_ = nullptr;
    const struct ComponentType* type_ = nullptr;
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // enabled hook ran, disabled hook not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool dead_ = false;
    bool registered_ = false;
    std::uint8_t idleHooks_ = 0;  // HookBits
};
// The hook walk and the contact walk fetch one line of a component ahead: what every hook and
// handler starts from (its object, its transform, its flags) is in it.
static_assert(sizeof(Component) <= kCacheLine);

// Which per-frame hooks a type overrides: a type that does not override Update is never
// visited by the per-frame walk. Works for overrides anywhere between T and Component.
// An override that is not public cannot be inspected and counts as an override.
template <class T>
constexpr std::uint8_t HookMaskOf() {
    std::uint8_t m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) m |= kHookUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        m |= kHookFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        m |= kHookLateUpdate;
    return m;
}

}  // namespace engine
