#pragma once
// The container of one scene. Content places the SceneContext in the scene before every
// component that wants injection (first in the scene is simplest; components without an
// Inject hook, such as the event bus or the game state, may come before it), with the
// scene's installers on the same object. Installers are components, so content names them by
// class and sets their configured fields:
//
//   { "name": "Context", "components": [ { "type": "SceneContext" },
//                                        { "type": "CoinsInstaller", "fields": { ... } } ] }
//
// A scene is built whole before its created hooks run, so when the SceneContext is created
// every object of the scene exists. It then, in this order:
//   1. makes the container and runs each installer's InstallBindings, in component order;
//   2. builds the container: the eager and the ticking instances are made;
//   3. calls Inject on every Injectable component of the scene, inactive ones too, in the
//      order the created hooks follow (roots in order, each depth first).
// So the injected fields of every component after it are set before its created hook, and
// the eagerly made instances exist before any component starts. A component created before
// the SceneContext is still injected, with an error line. Objects made later (template
// copies) are not injected unless code calls InjectTree.
//
// Every frame the SceneContext's Update ticks the container: after the frame's start calls,
// before the Update of the scene's components that come after it.
//
// The container, and with it every instance it made, goes when the SceneContext's object is
// deleted: after every component of the scene has had its destroyed hook.
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace engine::di {

// A component that adds bindings to its scene's container.
class Installer : public Component {
   public:
    virtual void InstallBindings(Container& container) = 0;
};

class SceneContext final : public Component {
   public:
    ~SceneContext() override;

    void OnCreate() override;
    void Update() override;

    // Null until the SceneContext is created.
    Container* container() const { return container_.get(); }

   private:
    std::unique_ptr<Container> container_;
};

}  // namespace engine::di

namespace engine {
// Makes the injection components known to content by class name.
void RegisterDiTypes();
}  // namespace engine
