#pragma once
// The outside services the game reports to, one of each kind in use at a time. Until told
// otherwise they are the local ones, which append every call to the event file in the data
// folder (EventFile). Tests put recorders in their place with a ServiceRecorder.
//
// The ad-mediation service is put in use on its own (UseAds): until told otherwise it is the
// local one (LocalAds), with its settings read when it is first asked for. Tests put a
// ScriptedAds in its place with a ScriptedAdsInUse.
#include <memory>

#include "engine/services/AdMediation.h"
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
    static AdMediation& Ads();

    // Puts these in use; a null one leaves the local service of its kind in use.
    static void Use(std::unique_ptr<IProductAnalytics> productAnalytics, std::unique_ptr<IAttribution> attribution,
                    std::unique_ptr<ISocialSdk> social);
    // Back to the local services (their state starts afresh); the ad service stays.
    static void UseLocal();
    // Puts this ad service in use; null: a fresh local one, made when next asked for.
    static void UseAds(std::unique_ptr<AdMediation> ads);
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
