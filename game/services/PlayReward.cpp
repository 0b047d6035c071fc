/*
 * A press goes through Play to the RewardVideo, which holds a callback to OnPlayed until the
 * reward comes. Separately, Update decides the cover each frame from the shared time stamp, Played
 * and isPlayNewAd, in that order.
 */
#include "game/services/PlayReward.h"

#include <any>
#include <charconv>

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/RewardVideo.h"

namespace game {

namespace {

// As a button runs its calls: the text argument when one is given.
void Run(const std::vector<engine::PersistentCall>& calls) {
    // Calls without a target are skipped. An empty argument is sent as no argument at all, so a
    // method cannot be handed an empty string this way.
    for (const auto& call : calls)
        if (call.target)
            call.target->SendMessage(call.method, call.argument.empty() ? std::any{} : std::any(call.argument));
}

}  // namespace

void PlayReward::Messages(engine::MessageTable& m) {
    m.On("Play", &PlayReward::Play);
    m.On("Refresh", &PlayReward::Refresh);
}

void PlayReward::Describe(engine::Fields& f) {
    f("Blocker", Blocker);
    f("PlayedEvent", PlayedEvent);
    f("LoadingEvent", LoadingEvent);
    f("Once", Once);
    f("OneDay", OneDay);
    f("nameRewardVideo", nameRewardVideo);
}

std::string PlayReward::BoostTime3() const { return engine::Preferences::GetString(RewardEnergyKey, "0"); }

void PlayReward::SetBoostTime3(const std::string& value) { engine::Preferences::SetString(RewardEnergyKey, value); }

bool PlayReward::OneDayLocked() const {
    const std::string text = BoostTime3();
    std::int64_t binary = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be a number: "12x" stops the parser before the end and is rejected, as
    // is an empty text.
    if (ec != std::errc{} || ptr != text.data() + text.size()) {
        // Read as the smallest date: an unreadable stamp locks nothing.
        if (!reportedBadStamp_)
            engine::Log::Warning(std::string("Stored value \"") + RewardEnergyKey +
                                 "\" is not a number; it is read as 0");
        // Update asks about the lock every frame, so the warning is given once per component
        // instead of flooding the log.
        reportedBadStamp_ = true;
        binary = 0;
    }
    // Both sides are local times. An advert started at 10:00 locks while 15:00 is later than now,
    // so at exactly 15:00 the button is free again.
    return ToLocalTicks(FromLocalBinary(binary)) + LockTicks > LocalNowTicks();
}

void PlayReward::ShowBlocker(bool on) const {
    if (Blocker) Blocker->SetActive(on);
}

void PlayReward::Play() {
    if (auto* analytics = AnalyticsMediatorManager::instance.Get()) analytics->RV_click();
    RewardVideo* video = RewardVideo::instance.Get();
    if (video && video->IsLoaded()) {
        // The reward may come after this button is gone.
        video->Play([self = engine::Ref<PlayReward>(this)] {
            if (self && !self->destroyed()) self->OnPlayed();
        });
        // Stamped when the advert starts, not when it pays, so an advert left early locks the
        // OneDay buttons too.
        if (OneDay) SetBoostTime3(std::to_string(ToLocalBinary(DeviceClock::Current().UtcNow())));
        if (auto* analytics = AnalyticsMediatorManager::instance.Get()) analytics->RV_start(nameRewardVideo);
        return;
    }
    Run(LoadingEvent);
}

void PlayReward::OnPlayed() {
    Run(PlayedEvent);
    // Set after the reward calls, so a Refresh sent by one of them does not last.
    Played = true;
    ShowBlocker(true);
    if (auto* analytics = AnalyticsMediatorManager::instance.Get()) analytics->RV_finish(nameRewardVideo);
}

void PlayReward::OnEnable() {
    isPlayNewAd = true;
    engine::Log::Warning("PlayReward enabled: " + gameObject().name());
}

void PlayReward::Update() {
    if (OneDay && OneDayLocked()) {
        ShowBlocker(true);
        // Leaving here keeps isPlayNewAd as it is: a button enabled during the lock gets its
        // advert check in the first frame after the lock ends.
        return;
    }
    if (Played && Once) return;
    if (!isPlayNewAd) return;
    if (RewardVideo::instance && Blocker) ShowBlocker(!RewardVideo::instance->IsLoaded());
    isPlayNewAd = false;
}

}  // namespace game
