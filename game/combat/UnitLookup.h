#pragma once
// Component lookups made while a unit is being created. The engine activates a tree from the
// root down, so in the root's created hook the children are not active yet and
// GetComponentInChildren skips them. This walks the tree by each object's own active flag
// instead, finding what the engine's lookup finds once the whole unit is live.
#include "engine/core/GameObject.h"

namespace game {

template <class T>
engine::Ref<T> FindInUnit(const engine::GameObject& object) {
    if (!object.activeSelf()) return {};
    if (auto r = object.GetComponent<T>()) return r;
    for (engine::Transform* child : object.transform().children())
        if (auto r = FindInUnit<T>(child->gameObject())) return r;
    return {};
}

}  // namespace game
