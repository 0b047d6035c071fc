/*
 * Runs a cycle driven by the ad service's notifications: load, show, reward, load again. OnStart
 * connects the handlers and starts the first load; closing, a failed display and a failed load
 * each lead to the next one. Between Play and the reward the asker's callback waits in OnShow,
 * which holds one callback at a time.
 */
#include "game/services/RewardVideo.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/services/ServiceKeys.h"

namespace game {

using engine::services::AdError;
using engine::services::AdInfo;
using engine::services::AdReward;
using engine::services::Services;

engine::Ref<RewardVideo> RewardVideo::instance;

// The delayed retry finds the method by this name, so the two strings must match.
void RewardVideo::Messages(engine::MessageTable& m) { m.On("LoadRewardedAd", &RewardVideo::LoadRewardedAd); }

// The clamp keeps the shift between 0 and 6: 3 failures give 8 s, 10 give 64 s. The count is
// raised before the call, so the first retry waits 2 s.
float RewardVideo::RetryDelay(std::int32_t failures) { return static_cast<float>(1 << std::clamp(failures, 0, 6)); }

void RewardVideo::OnCreate() {
    instance = this;
    rewardedAdUnitId = RewardedAdUnitId();
    // Notifications reach the game from the frame.
    if (engine::World* world = engine::World::CurrentOrNull()) engine::services::AdDelivery::Of(*world);
}

void RewardVideo::OnStart() {
    auto& ads = Services::Ads();
    ads.OnRewardedAdLoaded.Connect(this, &RewardVideo::OnRewardedAdLoaded);
    ads.OnRewardedAdLoadFailed.Connect(this, &RewardVideo::OnRewardedAdLoadFailed);
    ads.OnRewardedAdDisplayed.Connect(this, &RewardVideo::OnRewardedAdDisplayed);
    ads.OnRewardedAdClicked.Connect(this, &RewardVideo::OnRewardedAdClicked);
    ads.OnRewardedAdRevenuePaid.Connect(this, &RewardVideo::OnRewardedAdRevenuePaid);
    ads.OnRewardedAdHidden.Connect(this, &RewardVideo::OnRewardedAdHidden);
    ads.OnRewardedAdDisplayFailed.Connect(this, &RewardVideo::OnRewardedAdFailedToDisplay);
    ads.OnRewardedAdReceivedReward.Connect(this, &RewardVideo::OnRewardedAdReceivedReward);
    // Comes last, so the handlers are connected before the first load can report its result.
    LoadRewardedAd();
}

void RewardVideo::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

bool RewardVideo::IsLoaded() const { return Services::Ads().IsRewardedAdReady(rewardedAdUnitId); }

void RewardVideo::Play(std::function<void()> action) {
    // An earlier advert may have ended without a reward; its callback must not be run by this one.
    OnShow = nullptr;
    if (!IsLoaded()) return;
    engine::Log::Warning("Show Ads");
    Services::Ads().ShowRewardedAd(rewardedAdUnitId);
    // Stored after the show call, which relies on the reward arriving later, from the frame: one
    // delivered inside the call would find OnShow empty.
    OnShow = std::move(action);
}

void RewardVideo::LoadRewardedAd() { Services::Ads().LoadRewardedAd(rewardedAdUnitId); }

void RewardVideo::HandleUserEarnedReward() {
    engine::Log::Warning("Close Ads");
    // Taken out first: what it runs may start the next advert with a callback of its own.
    std::function<void()> reward = std::move(OnShow);
    // A moved-from function is not sure to be empty, so it is cleared by hand; a repeated reward
    // notification then runs nothing.
    OnShow = nullptr;
    if (reward) reward();
}

void RewardVideo::OnRewardedAdLoaded(const AdInfo&) { retryAttempt = 0; }

void RewardVideo::OnRewardedAdLoadFailed(const std::string&, const AdError& error) {
    // Stops at the largest value, since signed overflow is undefined; the delay stopped growing at
    // 6 anyway.
    if (retryAttempt < std::numeric_limits<std::int32_t>::max()) ++retryAttempt;
    const float delay = RetryDelay(retryAttempt);
    // The service's message is not quoted: it may name the ad unit.
    engine::Log::Info(
        fmt::format("The rewarded advert did not load (error {0}); trying again in {1} s", error.code, delay));
    Invoke("LoadRewardedAd", delay);
}

void RewardVideo::OnRewardedAdDisplayed(const AdInfo&) {}

void RewardVideo::OnRewardedAdClicked(const AdInfo&) {}

void RewardVideo::OnRewardedAdRevenuePaid(const AdInfo&) {}

// Loading leaves OnShow alone, so a reward reported after the closing still finds its callback.
void RewardVideo::OnRewardedAdHidden(const AdInfo&) { LoadRewardedAd(); }

void RewardVideo::OnRewardedAdFailedToDisplay(const AdError&, const AdInfo&) { LoadRewardedAd(); }

void RewardVideo::OnRewardedAdReceivedReward(const AdReward&, const AdInfo&) { HandleUserEarnedReward(); }

}  // namespace game
