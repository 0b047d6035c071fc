#pragma once
// A Scene owns its GameObjects. A scene is either running (loaded into the World: its
// components get their lifecycle calls) or staged (a template, or a scene still being built
// by a background load), where objects exist but nothing is called yet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
   public:
    Scene(World* world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool running() const { return running_; }
    World* world() const { return world_; }

    // Creates an active object (under `parent` when given). In a running scene its
    // components get their created/enabled calls as they are added.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Same, but the object waits for FinishConstruction before anything is called; used by
    // content so that a whole tree is built and wired before its first hook runs.
    GameObject& CreateObjectDeferred(std::string name, Transform* parent = nullptr);
    void FinishConstruction(GameObject& root);

    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    // By path from a root ("Root/Child"), or by bare name anywhere; active or not.
    GameObject* Find(std::string_view pathOrName) const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // Every object, in creation order.
    template <class F>
    void ForEachObject(F&& f) const {
        for (auto& o : objects_)
            if (!o->dead_) f(*o);
    }

   private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    void AddRoot(GameObject* go) { roots_.push_back(go); }
    void RemoveRoot(GameObject* go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    void Adopt(std::unique_ptr<GameObject> go);
    void EraseDead();

    World* world_;
    std::uint64_t id_;  // never reused: names the scene in requests that wait for the end of the frame
    std::string name_;
    bool running_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
