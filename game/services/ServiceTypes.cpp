/*
 * Enters ten service components in the engine's shared component registry, each under a text name
 * that matches its class name.
 */
#include "game/services/ServiceTypes.h"

#include "engine/core/ComponentType.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/services/AudioManager.h"
#include "game/services/ButtonHandler.h"
#include "game/services/DataManager.h"
#include "game/services/ProductAnalyticsInit.h"
#include "game/services/SendEmail.h"
#include "game/services/SocialSdkInit.h"
#include "game/services/TutorController.h"
#include "game/services/VolumeControl.h"

namespace game {

void RegisterServiceTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    // The class sits in a nested namespace, yet its registered name is the bare class name, as for
    // the others. Content refers to these strings, so when a class is renamed, its string must
    // either stay as it is or change together with the content.
    components.Register<Controllers::Global::Analytics::AnalyticsTimerService>("AnalyticsTimerService");
    components.Register<AnalyticsMediatorManager>("AnalyticsMediatorManager");
    components.Register<ProductAnalyticsInit>("ProductAnalyticsInit");
    components.Register<SocialSdkInit>("SocialSdkInit");
    components.Register<TutorController>("TutorController");
    components.Register<AudioManager>("AudioManager");
    components.Register<VolumeControl>("VolumeControl");
    components.Register<ButtonHandler>("ButtonHandler");
    components.Register<DataManager>("DataManager");
    components.Register<SendEmail>("SendEmail");
}

}  // namespace game
