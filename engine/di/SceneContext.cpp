/*
 * Sets up a scene's container when the context is created, then ticks it each frame. Installers
 * must run before Build, since their bindings decide what it makes, and injection comes last so
 * that the eager instances already exist.
 */
#include "engine/di/SceneContext.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine::di {

SceneContext::~SceneContext() = default;

void SceneContext::OnCreate() {
    container_ = std::make_unique<Container>(&scene());

    // Collected first: an installer may add components.
    std::vector<Ref<Installer>> installers;
    for (auto& c : gameObject().Components())
        if (auto* installer = dynamic_cast<Installer*>(c.get()); installer && !c->destroyed())
            installers.emplace_back(installer);
    // A Ref is tested again here because an earlier installer may have deleted this one.
    for (auto& installer : installers)
        if (installer) installer->InstallBindings(*container_);

    container_->Build();

    // In the order the created hooks follow; collected first, as an Inject hook may add objects.
    std::vector<Ref<Component>> targets;
    auto roots = scene().RootObjects();
    for (GameObject* root : roots)
        if (!root->destroyed()) Container::CollectInjectables(*root, targets);
    for (auto& target : targets) {
        if (!target) continue;
        // A late target is reported but still injected; its created hook has already run without
        // the injected fields.
        if (target->created()) {
            Log::Error("SceneContext on '" + gameObject().Path() + "': '" + target->gameObject().Path() +
                       "' was created before its injection; place the SceneContext before it in the scene");
        }
        container_->Inject(*target);
    }
}

void SceneContext::Update() {
    // Before OnCreate there is no container to tick.
    if (container_) container_->Tick();
}

}  // namespace engine::di

namespace engine {
void RegisterDiTypes() { ComponentRegistry::Instance().Register<di::SceneContext>("SceneContext"); }
}  // namespace engine
