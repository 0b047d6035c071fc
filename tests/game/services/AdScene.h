#pragma once
// Runs of a scene with rewarded adverts, as content places them: the analytics mediator, the
// ad service's start-up and the advert player, and advert buttons with their covers. The ad
// service is scripted, the analytics are recorded, and the device's clock and time zone are
// set by hand. Each run is a fresh world over the same data folder, so a test can restart.
#include <stdlib.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "TimerRun.h"
#include "engine/core/ComponentType.h"
#include "engine/services/ScriptedAds.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/services/AdServiceInit.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/DateTime.h"
#include "game/services/PlayReward.h"
#include "game/services/RewardVideo.h"

namespace ads_test {

using engine::GameObject;
using game::Ticks;
using Texts = std::vector<std::string>;

inline const std::string kUnit = "5f0c3e7a91d2b864";
inline const std::string kSdkKey(86, 'k');

// A device clock the test sets: UTC now, and a fixed time zone.
class HandDeviceClock final : public game::DeviceClock {
   public:
    Ticks utc = analytics_test::kFirstDay;
    Ticks offset = 2 * 60 * game::TicksPerMinute;  // two hours ahead of UTC
    Ticks UtcNow() const override { return utc; }
    Ticks UtcOffset(Ticks) const override { return offset; }
    // Sets the clock to that local time of day on the first day.
    void SetLocal(int hours, int minutes = 0) {
        utc = analytics_test::kFirstDay + (hours * 60 + minutes) * game::TicksPerMinute - offset;
    }
};

// Counts what the scene's calls asked for.
class RewardSpy final : public engine::Component {
   public:
    int boosts = 0;
    int loadings = 0;
    void Boost() { ++boosts; }
    void Loading() { ++loadings; }
    static void Messages(engine::MessageTable& m) {
        m.On("Boost", &RewardSpy::Boost);
        m.On("Loading", &RewardSpy::Loading);
    }
};

struct Button {
    game::PlayReward* reward = nullptr;
    GameObject* blocker = nullptr;
    GameObject* object = nullptr;
    bool covered() const { return blocker->activeSelf(); }
};

class AdSceneTest : public ::testing::Test, protected analytics_test::AnalyticsRuns {
   protected:
    AdSceneTest() : clockScope(clock) {
        setenv(engine::services::RewardedAdUnitId.environment, kUnit.c_str(), 1);
        setenv(engine::services::AdSdkKey.environment, kSdkKey.c_str(), 1);
    }
    ~AdSceneTest() override {
        Stop();
        unsetenv(engine::services::RewardedAdUnitId.environment);
        unsetenv(engine::services::AdSdkKey.environment);
    }

    // A new run: analytics, the advert start-up and player, the spy. Buttons come with Add.
    void NewScene() {
        buttons.clear();
        analytics_test::GameRun& r = NewRun();
        r.scene.CreateObject("Analytics").AddComponent<game::AnalyticsMediatorManager>();
        GameObject& adsObject = r.scene.CreateObject("Ads");
        adsObject.AddComponent<game::AdServiceInit>();
        video = &adsObject.AddComponent<game::RewardVideo>();
        spy = &r.scene.CreateObject("Spy").AddComponent<RewardSpy>();
    }
    Button& Add(std::string name, bool once = false, bool oneDay = false) {
        engine::Scene& scene = run->scene;
        GameObject& go = scene.CreateObject(name);
        go.SetActive(false);
        Button b;
        b.object = &go;
        b.blocker = &scene.CreateObject(name + "Blocker");
        b.blocker->SetActive(false);
        b.reward = &go.AddComponent<game::PlayReward>();
        b.reward->Blocker = b.blocker;
        b.reward->Once = once;
        b.reward->OneDay = oneDay;
        b.reward->nameRewardVideo = name;
        b.reward->PlayedEvent = {{&spy->gameObject(), "Boost", ""}};
        b.reward->LoadingEvent = {{&spy->gameObject(), "Loading", ""}};
        go.SetActive(true);
        buttons.push_back(b);
        return buttons.back();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) run->world.Advance(0.1);
    }
    // An advert is loaded (delivered on the next frame).
    void AdLoads() {
        ads().Loaded(kUnit);
        Frame();
    }
    // The shown advert is watched to its reward and closed.
    void Watch() {
        ads().Displayed(kUnit, 5);
        ads().Rewarded(kUnit);
        ads().Hidden(kUnit);
        Frame();
    }
    // Re-enabling, as a panel that is closed and opened again.
    static void Reopen(Button& b) {
        b.object->SetActive(false);
        b.object->SetActive(true);
    }
    Texts Reports() const {
        Texts out;
        for (const auto& c : recorder.journal.calls)
            if (c.call == "LogEvent" || c.call == "SendEvent") out.push_back(engine::services::ToText(c));
        return out;
    }
    engine::services::ScriptedAds& ads() { return scripted.ads; }
    int Loads() const { return static_cast<int>(scripted.ads.CallsOf("LoadRewardedAd").size()); }

    HandDeviceClock clock;
    game::DeviceClock::Scope clockScope;
    engine::services::ScriptedAdsInUse scripted;
    engine::services::ServiceRecorder recorder;
    game::RewardVideo* video = nullptr;
    RewardSpy* spy = nullptr;
    std::deque<Button> buttons;  // stays put as buttons are added
};

}  // namespace ads_test
