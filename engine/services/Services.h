#pragma once
// The outside services the game reports to, one of each kind in use at a time. Until told
// otherwise they are the local ones, which append every call to the event file in the data
// folder (EventFile). Tests put recorders in their place with a ServiceRecorder.
#include <memory>

#include "engine/services/Attribution.h"
#include "engine/services/ProductAnalytics.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/SocialSdk.h"

namespace engine::services {

class Services {
   public:
    static IProductAnalytics& ProductAnalytics();
    static IAttribution& Attribution();
    static ISocialSdk& Social();

    // Puts these in use; a null one leaves the local service of its kind in use.
    static void Use(std::unique_ptr<IProductAnalytics> productAnalytics, std::unique_ptr<IAttribution> attribution,
                    std::unique_ptr<ISocialSdk> social);
    // Back to the local services (their state starts afresh).
    static void UseLocal();
};

// While it lives, recorders into its journal are the services in use; the local ones come
// back when it goes.
class ServiceRecorder {
   public:
    ServiceRecorder();
    ~ServiceRecorder();
    ServiceRecorder(const ServiceRecorder&) = delete;
    ServiceRecorder& operator=(const ServiceRecorder&) = delete;

    ServiceJournal journal;
    RecordedSocialSdk& social() { return *social_; }

   private:
    RecordedSocialSdk* social_;
};

}  // namespace engine::services
