/*
 * Logs the game's calls with the time on the service's clock and answers none of them by itself.
 * The test scripts the answers through methods such as Loaded and Hidden, which post notices that
 * the next due Advance delivers. ScriptedAdsInUse installs such a service for its own lifetime.
 */
#include "engine/services/ScriptedAds.h"

#include <memory>

#include "engine/services/Services.h"

namespace engine::services {

namespace {
AdInfo InfoOf(const std::string& adUnitId, double duration = 0) { return {adUnitId, "Scripted", 0, duration}; }
}  // namespace

void ScriptedAds::SetSdkKey(const std::string& key) {
    sdkKey = key;
    calls.push_back({"SetSdkKey", "", Now()});
}

void ScriptedAds::InitializeSdk() { calls.push_back({"InitializeSdk", "", Now()}); }

void ScriptedAds::LoadRewardedAd(const std::string& adUnitId) { calls.push_back({"LoadRewardedAd", adUnitId, Now()}); }

void ScriptedAds::ShowRewardedAd(const std::string& adUnitId) {
    calls.push_back({"ShowRewardedAd", adUnitId, Now()});
    // Only readiness changes here, and nothing is posted: the test follows up with Displayed or
    // DisplayFailed as it wishes.
    ready_.erase(adUnitId);
}

void ScriptedAds::Initialized(double delay) {
    Post(delay, [this] {
        initialized_ = true;
        RaiseSdkInitialized();
    });
}

void ScriptedAds::Loaded(const std::string& adUnitId, double delay) {
    Post(delay, [this, adUnitId] {
        // Marked ready before the handlers run, so one that checks IsRewardedAdReady or shows the
        // advert at once finds it ready. Even with a delay of 0 this waits for the next Advance.
        ready_.insert(adUnitId);
        RaiseLoaded(InfoOf(adUnitId));
    });
}

void ScriptedAds::LoadFailed(const std::string& adUnitId, AdError error, double delay) {
    // Leaves ready_ alone, so a unit loaded earlier stays ready after a scripted failure.
    Post(delay, [this, adUnitId, error] { RaiseLoadFailed(adUnitId, error); });
}

void ScriptedAds::Displayed(const std::string& adUnitId, double durationSeconds, double delay) {
    Post(delay, [this, info = InfoOf(adUnitId, durationSeconds)] { RaiseDisplayed(info); });
}

void ScriptedAds::Clicked(const std::string& adUnitId, double delay) {
    Post(delay, [this, info = InfoOf(adUnitId)] { RaiseClicked(info); });
}

void ScriptedAds::RevenuePaid(const std::string& adUnitId, double revenue, double delay) {
    AdInfo info = InfoOf(adUnitId);
    info.revenue = revenue;
    Post(delay, [this, info] { RaiseRevenuePaid(info); });
}

void ScriptedAds::Hidden(const std::string& adUnitId, double delay) {
    Post(delay, [this, info = InfoOf(adUnitId)] { RaiseHidden(info); });
}

void ScriptedAds::DisplayFailed(const std::string& adUnitId, AdError error, double delay) {
    Post(delay, [this, error, info = InfoOf(adUnitId)] { RaiseDisplayFailed(error, info); });
}

void ScriptedAds::Rewarded(const std::string& adUnitId, AdReward reward, double delay) {
    Post(delay, [this, reward, info = InfoOf(adUnitId)] { RaiseReward(reward, info); });
}

// Returns copies, which stay valid while `calls` goes on growing.
std::vector<ScriptedAds::Call> ScriptedAds::CallsOf(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

namespace {
ScriptedAds& PutInUse() {
    auto ads = std::make_unique<ScriptedAds>();
    // Taken before the move, which leaves `ads` null. The object itself stays at the same address
    // when its ownership passes on.
    ScriptedAds& ref = *ads;
    Services::UseAds(std::move(ads));
    return ref;
}
}  // namespace

ScriptedAdsInUse::ScriptedAdsInUse() : ads(PutInUse()) {}

// Replaces the service in use, so this object must not be destroyed from inside one of its
// notification handlers.
ScriptedAdsInUse::~ScriptedAdsInUse() { Services::UseAds(nullptr); }

}  // namespace engine::services
