#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with the parent and
// the ordered children. World values are composed on request; nothing is cached, so a
// change anywhere up the chain is seen at once.
//
// poseVersion() moves on whenever the world pose may have changed (a setter here or on any
// parent, or a new parent): a reader that keeps a composed pose can test that one number
// instead of walking the chain. Setters pay for it by touching the transforms below them.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layout.h"
#include "engine/core/Math.h"

namespace engine {

// Told by a transform, at once, when its world pose may have changed (a setter on it or on
// any parent, a new parent), when the component list of its object changed and when the
// object's tag changed. Lets a
// system that mirrors objects (the physics) keep a list of what to look at again instead of
// polling every object each step. A watcher must only take note: the transform is in the
// middle of a change.
class TransformWatcher {
   public:
    virtual void PoseChanged() {}
    virtual void ComponentsChanged() {}
    virtual void TagChanged() {}

   protected:
    ~TransformWatcher() = default;

   private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

class Transform final : public Component {
   public:
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    // A root's world pose is its local one: read without a call, as most units are roots.
    Vec3 position() const { return parent_ ? ComposedPosition() : localPosition_; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return parent_ ? ComposedRotation() : localRotation_; }
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // Product of the scales up the chain (exact while no rotated parent has uneven scale).
    Vec3 lossyScale() const { return parent_ ? ComposedScale() : localScale_; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().Rotate({0, 1, 0}); }

    Transform* parent() const { return parent_; }
    // Re-parents; keeps the world position, rotation and scale when worldPositionStays.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    Transform* Find(std::string_view path) const;  // "a/b/c" below this transform
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    std::uint64_t poseVersion() const { return poseVersion_; }
    // A watcher is added once and removed before it or this transform goes.
    void AddWatcher(TransformWatcher& w);
    void RemoveWatcher(TransformWatcher& w);
    // Tells the watchers that the object's component list changed.
    void ComponentsChanged();
    // Tells the watchers that the object's tag changed.
    void TagChanged();
    // Moves on whenever this transform or one above it gets a new parent: a reader that
    // depends on who is above (the physics never lets a collider touch one up or down its
    // own chain) tests this after seeing the pose version move.
    std::uint32_t lineageVersion() const { return lineageVersion_; }
    // Moves on whenever what a lookup below this transform finds may have changed: a component
    // added to or gone from this object or one below it, an object below it made, gone or
    // moved, or one of them switched on or off in the hierarchy. Lets a caller keep what it
    // found among an object's children while nothing there changed.
    std::uint32_t treeVersion() const { return treeVersion_; }
    // Where position() starts reading: a hint for fetching ahead.
    const void* PoseAddress() const { return &parent_; }

   private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    friend struct TransformLayout;
    std::uint64_t poseVersion_ = 0;
    Transform* parent_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint32_t lineageVersion_ = 0;
    std::uint32_t treeVersion_ = 0;
    TransformWatcher* watchers_ = nullptr;
    std::vector<Transform*> children_;
    // Something at or below this transform changed for lookups: it and every one above move on.
    void TreeChanged() {
        for (Transform* t = this; t; t = t->parent_) ++t->treeVersion_;
    }
    Vec3 ComposedPosition() const;
    Quat ComposedRotation() const;
    Vec3 ComposedScale() const;
    // This world pose and every one below it may have changed.
    void Moved();
    // This transform and every one below it has a new chain of parents.
    void Reparented();
};

HEARTHOLD_LAYOUT_BEGIN
// What position() reads of a root (the parent, then the local position) lies side by side,
// within two lines of the transform's start: the walks fetch it from PoseAddress() as one.
struct TransformLayout {
    static_assert(offsetof(Transform, localPosition_) == offsetof(Transform, parent_) + sizeof(Transform*));
    static_assert(offsetof(Transform, localPosition_) + sizeof(Vec3) <= 2 * kCacheLine);
};
HEARTHOLD_LAYOUT_END

}  // namespace engine
