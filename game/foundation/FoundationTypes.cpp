/*
 * Fills the engine's shared component and asset registries, tying each foundation type to the text
 * name it goes by.
 */
#include "game/foundation/FoundationTypes.h"

#include "engine/content/Asset.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/UiTypes.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/LoadingBar.h"
#include "game/foundation/PreloaderController.h"
#include "game/foundation/Saver.h"
#include "game/foundation/SceneLoader.h"

namespace game {

void RegisterFoundationTypes() {
    // The loading scene is made of UI parts.
    engine::RegisterUiTypes();
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<EventManager>("EventManager");
    // The name leaves out the namespace: Game::Data is registered as plain "Data".
    components.Register<Game::Data>("Data");
    components.Register<PreloaderController>("PreloaderController");
    components.Register<LoadingBar>("LoadingBar");
    components.Register<SceneLoader>("SceneLoader");
    // Saver derives from engine::Asset, not from Component, so it goes into the asset registry.
    engine::AssetRegistry::Instance().Register<Saver>("Saver");
}

}  // namespace game
