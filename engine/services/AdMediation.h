#pragma once
// The rewarded-video ad-mediation service: an SDK key, initialisation, and the rewarded advert
// of an ad unit loaded, tested and shown. The game reaches the one in use through
// Services::Ads().
//
// What it assumes and why:
//  - Every notification reaches its handlers on the main thread, from the frame, never inside
//    the call that caused it: a service posts it with a delay, and AdDelivery (a world system,
//    before the frame's updates) hands out the due ones in the order they were posted. A
//    handler may call the service again; whatever that posts waits for a later delivery.
//  - The service keeps its own clock, moved on by the unscaled length of each frame, so an
//    advert goes on loading and playing while the game is paused, and a new world does not
//    set it back.
//  - The SDK key is only held: it is written nowhere, neither to the log nor to any record.
//  - A handler must not replace the service in use (Services::UseAds) while it is called.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine::services {

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0;          // of a revenue notification, in dollars
    double durationSeconds = 0;  // how long a displayed advert plays, when the service knows
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

class AdMediation : public Object {
   public:
    ~AdMediation() override = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    Event<AdMediation> OnSdkInitialized;
    Event<AdMediation, const AdInfo&> OnRewardedAdLoaded;
    Event<AdMediation, const std::string&, const AdError&> OnRewardedAdLoadFailed;  // ad unit, why
    Event<AdMediation, const AdInfo&> OnRewardedAdDisplayed;
    Event<AdMediation, const AdInfo&> OnRewardedAdClicked;
    Event<AdMediation, const AdInfo&> OnRewardedAdRevenuePaid;
    Event<AdMediation, const AdInfo&> OnRewardedAdHidden;
    Event<AdMediation, const AdError&, const AdInfo&> OnRewardedAdDisplayFailed;
    Event<AdMediation, const AdReward&, const AdInfo&> OnRewardedAdReceivedReward;

    // Moves the service's clock on and delivers what has come due, in the order posted.
    void Advance(double seconds);
    double Now() const { return now_; }
    // Notifications posted and not yet delivered.
    std::size_t Pending() const { return pending_.size(); }

   protected:
    // `deliver` runs at the first delivery at least `delaySeconds` from now.
    void Post(double delaySeconds, std::function<void()> deliver);

    void RaiseSdkInitialized() { OnSdkInitialized.Raise(); }
    void RaiseLoaded(const AdInfo& info) { OnRewardedAdLoaded.Raise(info); }
    void RaiseLoadFailed(const std::string& adUnitId, const AdError& error) {
        OnRewardedAdLoadFailed.Raise(adUnitId, error);
    }
    void RaiseDisplayed(const AdInfo& info) { OnRewardedAdDisplayed.Raise(info); }
    void RaiseClicked(const AdInfo& info) { OnRewardedAdClicked.Raise(info); }
    void RaiseRevenuePaid(const AdInfo& info) { OnRewardedAdRevenuePaid.Raise(info); }
    void RaiseHidden(const AdInfo& info) { OnRewardedAdHidden.Raise(info); }
    void RaiseDisplayFailed(const AdError& error, const AdInfo& info) { OnRewardedAdDisplayFailed.Raise(error, info); }
    void RaiseReward(const AdReward& reward, const AdInfo& info) { OnRewardedAdReceivedReward.Raise(reward, info); }

   private:
    struct Notice {
        double at;
        std::uint64_t order;
        std::function<void()> deliver;
    };
    std::vector<Notice> pending_;
    std::uint64_t posted_ = 0;
    double now_ = 0;
};

// Delivers the notifications of the service in use, once a frame before the updates.
class AdDelivery final : public WorldSystem {
   public:
    explicit AdDelivery(World& world) : world_(world) {}
    // The world's, added the first time it is asked for.
    static AdDelivery& Of(World& world);
    void BeforeUpdate() override;

   private:
    World& world_;
};

}  // namespace engine::services
