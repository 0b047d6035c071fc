/*
 * Sets the service's options before Initialize, and passes the key on even when it is empty or
 * malformed, which only logs a warning.
 */
#include "game/services/ProductAnalyticsInit.h"

#include "engine/services/Services.h"
#include "game/services/ServiceKeys.h"

namespace game {

void ProductAnalyticsInit::OnCreate() {
    auto& analytics = engine::services::Services::ProductAnalytics();
    analytics.EnableLogging(true);
    analytics.TrackSessionEvents(true);
    analytics.UseAdvertisingIdForDeviceId(true);
    analytics.Initialize(ProductAnalyticsApiKey());
}

}  // namespace game
