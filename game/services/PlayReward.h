#pragma once
// An advert button. A press reports the click and plays the advert when one is loaded (or runs
// the loading calls when none is); the earned reward runs the calls the scene set up for the
// button (the boost) and reports it.
//
// Its cover (Blocker) is shown while the button cannot be used:
//  - a OneDay button, every frame, for five hours after an advert was started from any OneDay
//    button: the moment is shared through the preference "rewardEnergy" and survives restarts;
//  - a Once button, once it has paid its reward, until Refresh and the next enabling;
//  - otherwise the cover says "no advert loaded", decided once, in the first frame after the
//    button was enabled, and kept until it is enabled again.
//
// "rewardEnergy" holds the start of the last advert of a OneDay button as a local time in its
// 64-bit binary form (DateTime.h), in decimal; a missing key reads as "0", the smallest date.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/services/DateTime.h"

namespace game {

class PlayReward final : public engine::Component {
   public:
    static constexpr const char* RewardEnergyKey = "rewardEnergy";
    static constexpr Ticks LockTicks = 5 * 60 * TicksPerMinute;

    engine::Ref<engine::GameObject> Blocker;
    std::vector<engine::PersistentCall> PlayedEvent;   // the reward
    std::vector<engine::PersistentCall> LoadingEvent;  // a press while no advert is loaded
    bool Once = false;
    bool OneDay = false;
    std::string nameRewardVideo;  // the placement reported to analytics
    bool Played = false;
    bool isPlayNewAd = true;

    void Play();
    void Refresh() { Played = false; }
    void OnPlayed();

    std::string BoostTime3() const;
    void SetBoostTime3(const std::string& value);
    // The five-hour lock of the OneDay buttons holds now.
    bool OneDayLocked() const;

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void Update() override;
    static void Messages(engine::MessageTable& m);

   private:
    void ShowBlocker(bool on) const;
    mutable bool reportedBadStamp_ = false;
};

}  // namespace game
