#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with the parent and
// the ordered children. World values are composed on request; nothing is cached, so a
// change anywhere up the chain is seen at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // Product of the scales up the chain (exact while no rotated parent has uneven scale).
    Vec3 lossyScale() const;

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

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
