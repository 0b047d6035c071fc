/*
 * Holds the one set of services in use for the whole process and hands out references to them. A
 * getter first fills empty places with local services, so it has something to return even before
 * any Use. Putting another service in use destroys the one before it, so a reference from a getter
 * must not be kept across Use, UseLocal or UseAds.
 */
#include "engine/services/Services.h"

#include "engine/services/EventFile.h"
#include "engine/services/LocalAds.h"

namespace engine::services {

namespace {

// `file` stands first so that it is destroyed last: the recorded services write to it through a
// pointer.
struct InUse {
    EventFile file;
    std::unique_ptr<IProductAnalytics> productAnalytics;
    std::unique_ptr<IAttribution> attribution;
    std::unique_ptr<ISocialSdk> social;
    std::unique_ptr<AdMediation> ads;

    void FillLocal() {
        // Fills empty places only; a service already in use keeps its state.
        if (!productAnalytics) productAnalytics = std::make_unique<RecordedProductAnalytics>(file);
        if (!attribution) attribution = std::make_unique<RecordedAttribution>(file);
        if (!social) social = std::make_unique<RecordedSocialSdk>(file);
    }
};

InUse& Current() {
    static InUse inUse;
    return inUse;
}

}  // namespace

IProductAnalytics& Services::ProductAnalytics() {
    Current().FillLocal();
    return *Current().productAnalytics;
}

IAttribution& Services::Attribution() {
    Current().FillLocal();
    return *Current().attribution;
}

ISocialSdk& Services::Social() {
    Current().FillLocal();
    return *Current().social;
}

AdMediation& Services::Ads() {
    InUse& c = Current();
    if (!c.ads) c.ads = std::make_unique<LocalAds>(LocalAdSettings::FromSettings());
    return *c.ads;
}

void Services::UseAds(std::unique_ptr<AdMediation> ads) { Current().ads = std::move(ads); }

void Services::Use(std::unique_ptr<IProductAnalytics> productAnalytics, std::unique_ptr<IAttribution> attribution,
                   std::unique_ptr<ISocialSdk> social) {
    InUse& c = Current();
    c.productAnalytics = std::move(productAnalytics);
    c.attribution = std::move(attribution);
    c.social = std::move(social);
    c.FillLocal();
}

void Services::UseLocal() { Use(nullptr, nullptr, nullptr); }

ServiceRecorder::ServiceRecorder() {
    auto social = std::make_unique<RecordedSocialSdk>(journal);
    // The plain pointer is taken before ownership moves to Services; it is good only while this
    // recorder's services stay in use.
    social_ = social.get();
    Services::Use(std::make_unique<RecordedProductAnalytics>(journal), std::make_unique<RecordedAttribution>(journal),
                  std::move(social));
}

// This body runs before `journal` is destroyed, so the services that point into it go first.
ServiceRecorder::~ServiceRecorder() { Services::UseLocal(); }

}  // namespace engine::services
