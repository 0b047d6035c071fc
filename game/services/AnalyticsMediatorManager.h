#pragma once
// The one door to the outside analytics services. Each report goes to product analytics
// (named events with typed properties) and then to install attribution (the same names with
// text values); the play-time reports of the timer go to attribution only.
//
// One mediator per run: the first keeps its object across scene loads, later copies remove
// themselves and do nothing else. It starts the play-time timer when first started, and has
// the preferences store written to disk whenever the application pauses.
//
// Stored: "StartedDt", the local time of the very first start (written once, in the binary
// form of a local time), and "rewardWatched", the rewarded adverts earned over all runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/services/ServiceCall.h"

namespace game {

class AnalyticsMediatorManager final : public engine::Component {
   public:
    static constexpr const char* StartedDtKey = "StartedDt";
    static constexpr const char* RewardWatchedKey = "rewardWatched";

    static engine::Ref<AnalyticsMediatorManager> instance;

    void RV_click();
    void RV_start(const std::string& placement);
    void RV_finish(const std::string& placement);
    void RV_Temp();
    void RV_error(const std::string& error);
    void Tutor();
    void Progress(const std::string& s);
    void MinutePassed(int currentMinute, int sessionNum);
    void DayPassed(int daysNumber, int time, int sessionNum);

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

   private:
    // The product event first, then the attribution event.
    static void Report(const std::string& name, const engine::services::Properties& product,
                       const engine::services::TextValues& attribution);
    bool copy_ = false;  // a later copy, going away
};

}  // namespace game
