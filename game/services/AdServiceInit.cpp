/*
 * OnCreate does all the work, and its order matters: delivery and listener first, then the key,
 * and initialisation last.
 */
#include "game/services/AdServiceInit.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/services/ServiceKeys.h"

namespace game {

void AdServiceInit::OnCreate() {
    // Notifications reach the game from the frame.
    if (engine::World* world = engine::World::CurrentOrNull()) engine::services::AdDelivery::Of(*world);
    auto& ads = engine::services::Services::Ads();
    // Connected before InitializeSdk, so a notification raised during that call still finds its
    // listener.
    ads.OnSdkInitialized.Connect(this, &AdServiceInit::OnSdkInitialized);
    ads.SetSdkKey(AdSdkKey());
    ads.InitializeSdk();
}

}  // namespace game
