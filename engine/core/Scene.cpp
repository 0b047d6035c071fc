/*
 * Creates, finds and hands over the objects a scene owns. objects_ holds them in creation order
 * and roots_ lists the parentless ones, so code that moves or removes an object must update both.
 * In a running scene a new object goes straight to the World to be activated, while a deferred one
 * stays silent until FinishConstruction.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Scene::Scene(World* world, std::string name) : world_(world), name_(std::move(name)) {
    static std::uint64_t lastId = 0;
    id_ = ++lastId;
}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The parent decides the scene, so a child is put in its parent's scene even when another
    // scene was asked.
    Scene& target = parent ? parent->gameObject().scene() : *this;
    auto owned = std::make_unique<GameObject>(target, std::move(name));
    GameObject& go = *owned;
    target.objects_.push_back(std::move(owned));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        parent->TreeChanged();
        // A child added to a tree under construction inherits the flag and waits with it.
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

// Clears the flag on the whole tree before activating it, because the World's marking passes over
// children that still carry it.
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
        // Roots may share a name: when the rest of the path fails below one, the next is tried.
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

// Gives up ownership without touching roots_; empty when this scene does not own the object.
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
    // Roots go first: the test reads dead_ through raw pointers, which the next line frees.
    std::erase_if(roots_, [](GameObject* g) { return g->dead_; });
    std::erase_if(objects_, [](auto& g) { return g->dead_; });
}

}  // namespace engine
