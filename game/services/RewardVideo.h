#pragma once
// Keeps one rewarded advert loaded, shows it on request and runs what the asker gave once the
// reward is earned.
//
// When first started it listens to the eight rewarded-advert notifications of the ad service
// and loads. A failed load is tried again after 2^min(6, failures in a row) seconds of game
// time (2, 4, 8 ... 64, 64), by a delayed call of "LoadRewardedAd"; a load that succeeds resets
// the count. A closed advert, or one that failed to display, loads the next one at once.
//
// The ad unit is a setting (rewardedAdUnitId), read when the component is created and never
// written to the log.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdMediation.h"
#include "game/services/IRewardVideo.h"

namespace game {

class RewardVideo final : public engine::Component, public IRewardVideo {
   public:
    static engine::Ref<RewardVideo> instance;  // the last one created

    std::string rewardedAdUnitId;
    std::int32_t retryAttempt = 0;  // failed loads in a row
    std::function<void()> OnShow;   // what the reward of the advert on screen runs

    bool IsLoaded() const override;
    // Nothing but forgetting the last callback unless an advert is loaded: the caller checks.
    void Play(std::function<void()> action) override;
    void LoadRewardedAd();
    void HandleUserEarnedReward();

    // 2^min(6, failures) seconds.
    static float RetryDelay(std::int32_t failures);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    static void Messages(engine::MessageTable& m);

   private:
    void OnRewardedAdLoaded(const engine::services::AdInfo& info);
    void OnRewardedAdLoadFailed(const std::string& adUnitId, const engine::services::AdError& error);
    void OnRewardedAdDisplayed(const engine::services::AdInfo& info);
    void OnRewardedAdClicked(const engine::services::AdInfo& info);
    void OnRewardedAdRevenuePaid(const engine::services::AdInfo& info);
    void OnRewardedAdHidden(const engine::services::AdInfo& info);
    void OnRewardedAdFailedToDisplay(const engine::services::AdError& error, const engine::services::AdInfo& info);
    void OnRewardedAdReceivedReward(const engine::services::AdReward& reward, const engine::services::AdInfo& info);
};

}  // namespace game
