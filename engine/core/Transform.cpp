/*
 * Composes world poses by recursing up the parents and turns world values back into local ones.
 * Setters store the local value and then call Moved, which carries the new pose version and the
 * watcher calls down the subtree. SetParent joins it all: it unlinks, changes the owning scene if
 * needed, links again, restores the world pose and last has the World call the activation hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Vec3 Transform::ComposedPosition() const { return parent_->TransformPoint(localPosition_); }

// Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local (2, 0,
// 0).
void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

Quat Transform::ComposedRotation() const { return parent_->rotation() * localRotation_; }

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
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
    // Walks the links rather than the watchers, so the first entry is unhooked like any other; a
    // watcher not in the list changes nothing.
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

void Transform::TagChanged() {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TagChanged();
}

void Transform::Reparented() {
    ++lineageVersion_;
    for (Transform* child : children_) child->Reparented();
}

Vec3 Transform::ComposedScale() const { return Vec3::Scale(parent_->lossyScale(), localScale_); }

// Scales, rotates, then moves; InverseTransformPoint undoes these in the opposite order.
Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation().Rotate(Vec3::Scale(lossyScale(), local));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().Inverse().Rotate(world - position());
    // An axis scaled to 0 has no inverse; it gives 0 instead of an infinity.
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
    // A root has no parent list, so its place is counted among the scene's roots.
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

// Takes the first live child of that name at each level and does not go back: if the first "a" has
// no "b", "a/b" fails even when a later "a" has one. An empty path gives this transform.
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
    // A loop in the parents would make every walk up the chain endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + gameObject().Path() + "' under its own child '" +
                   newParent->gameObject().Path() + "'");
        return;
    }
    // Read before unlinking, as they are composed from the old parent.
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
        // An object lives in its parent's scene, so the whole subtree changes owner, parents
        // before children.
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
        // A world scale of 6 under a parent scale of 2 is stored as 3; where the parent's scale is
        // 0 the world value is kept as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Moved();
    }

    // Hooks come last, when links, scene and pose are final, since they run component code.
    // Objects under construction or in a staged scene get none.
    if (go.constructing_ || !newScene.running()) return;
    // Compared with the state before the move, so a move between two active parents calls no
    // hooks.
    bool nowActive = go.activeSelf() && (!parent_ || parent_->gameObject().activeInHierarchy());
    World& world = *newScene.world();
    if (nowActive && !wasActive) world.ObjectBecameActive(go);
    if (!nowActive && wasActive) world.ObjectBecameInactive(go);
}

}  // namespace engine
