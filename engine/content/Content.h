#pragma once
// The game's content folder: scenes (content/scenes/NAME.json), templates
// (content/templates/PATH.json, each one object tree) and data assets
// (content/assets/PATH.json). Templates and assets are loaded once and kept; a template
// lives in a staged scene of its own, so its components are built but never called.
//
// Object description (scene "objects" entries, template files, "children" entries):
//   { "name": "Hero", "tag": "Enemy", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "components": [ { "type": "DamageTaker", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
// or a copy of a template with changes:
//   { "template": "units/Hero", "name": ..., "position": ..., "active": ...,
//     "override": { "DamageTaker": { ... }, "Sensor:AttackMelee": { ... } }, "children": [ ... ] }
// Asset file: { "type": "Saver", "name": "optional", "fields": { ... } }
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldContext.h"
#include "engine/core/World.h"

namespace engine {

class Content {
   public:
    explicit Content(std::filesystem::path root);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // The content the running game loads from; set by the constructor, cleared by the destructor.
    static Content* Current();

    const std::filesystem::path& root() const { return root_; }

    // Throw ContentError on bad content.
    Asset& LoadAsset(std::string_view path);
    template <class T>
    T& LoadAsset(std::string_view path) {
        Asset& a = LoadAsset(path);
        auto* t = dynamic_cast<T*>(&a);
        if (!t) throw ContentError(AssetFile(path), "", "type", "asset is not of the expected type");
        return *t;
    }
    GameObject& LoadTemplate(std::string_view path);
    // The template a field refers to. A template still being built is referred to as it stands,
    // so two templates may refer to each other (a tower's sell button and the empty place's
    // build button); copying one while it is built stays a cycle error.
    GameObject& TemplateReference(std::string_view path);
    bool HasScene(std::string_view name) const;

    // A builder for World::SetSceneSource; it builds `objectsPerStep` objects per step.
    SceneSource Scenes(int objectsPerStep = 32);

    std::string SceneFile(std::string_view name) const;
    std::string TemplateFile(std::string_view path) const;
    std::string AssetFile(std::string_view path) const;

   private:
    // Marks "template:path" or "asset:path" as loading; throws when it already is (a cycle).
    void BeginLoading(std::string name);
    std::filesystem::path root_;
    Content* previous_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::map<std::string, std::unique_ptr<Scene>, std::less<>> templates_;
    std::vector<std::string> loading_;                     // what is loading now, outermost first
    std::map<std::string, Scene*, std::less<>> building_;  // templates being built, by path
};

// A copy of `original` and its whole tree in `scene` (under `parent` when given), with
// references inside the tree pointing into the copy. Lifecycle calls run once it is complete.
GameObject& Instantiate(const GameObject& original, Scene& scene, Transform* parent = nullptr);
// The copy without its lifecycle calls; the caller finishes construction of the tree.
GameObject& InstantiateDeferred(const GameObject& original, Scene& scene, Transform* parent = nullptr);
// Same, in the scene of `parent`, or in the first loaded scene.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// Placed at `position` and `rotation` (world) before its first hook runs, so created/enabled
// see the final pose; in `scene`, or in the scene of `parent` (the first loaded one without).
GameObject& Instantiate(const GameObject& original, Scene& scene, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
template <class T>
Ref<T> Instantiate(const T& originalComponent, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(originalComponent.gameObject(), parent);
    return copy.GetComponent<T>();
}

}  // namespace engine
