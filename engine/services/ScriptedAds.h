#pragma once
// An ad-mediation service that a test drives by hand. It records every call the game makes,
// and says only what the test tells it to: each notification is posted for the next delivery
// (or after a delay), so it reaches the game on a frame, as a real service's would.
#include <set>
#include <string>
#include <vector>

#include "engine/services/AdMediation.h"

namespace engine::services {

class ScriptedAds final : public AdMediation {
   public:
    struct Call {
        std::string name;      // "SetSdkKey", "InitializeSdk", "LoadRewardedAd", "ShowRewardedAd"
        std::string adUnitId;  // of the loads and shows
        double at = 0;         // the service's clock when it was made
    };

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return ready_.count(adUnitId) > 0; }
    // A shown advert is no longer ready.
    void ShowRewardedAd(const std::string& adUnitId) override;

    // What the service says next. A loaded advert is ready from its delivery on.
    void Initialized(double delay = 0);
    void Loaded(const std::string& adUnitId, double delay = 0);
    void LoadFailed(const std::string& adUnitId, AdError error = {204, "No fill"}, double delay = 0);
    void Displayed(const std::string& adUnitId, double durationSeconds = 0, double delay = 0);
    void Clicked(const std::string& adUnitId, double delay = 0);
    void RevenuePaid(const std::string& adUnitId, double revenue, double delay = 0);
    void Hidden(const std::string& adUnitId, double delay = 0);
    void DisplayFailed(const std::string& adUnitId, AdError error = {-23, "Display failed"}, double delay = 0);
    void Rewarded(const std::string& adUnitId, AdReward reward = {"reward", 1}, double delay = 0);

    // The calls of one name, in order.
    std::vector<Call> CallsOf(const std::string& name) const;

    std::vector<Call> calls;
    std::string sdkKey;  // the last key given

   private:
    bool initialized_ = false;
    std::set<std::string> ready_;
};

// While it lives, its scripted service is the one in use; a fresh local one follows it.
class ScriptedAdsInUse {
   public:
    ScriptedAdsInUse();
    ~ScriptedAdsInUse();
    ScriptedAdsInUse(const ScriptedAdsInUse&) = delete;
    ScriptedAdsInUse& operator=(const ScriptedAdsInUse&) = delete;

    ScriptedAds& ads;
};

}  // namespace engine::services
