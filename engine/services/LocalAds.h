#pragma once
// The ad-mediation service of this build: no outside network, adverts that behave like real
// ones in time. A load takes `loadSeconds` and may be set to fail; a shown advert is displayed
// at once, plays `showSeconds`, then earns its reward and is hidden (closed). The advert's
// screen is the game's to draw: the displayed notification says how long it plays.
//
// Settings (environment, then the data folder's settings.json, then the shipped defaults):
//   localAdLoadSeconds  HEARTHOLD_LOCAL_AD_LOAD_SECONDS    0..600, default 2
//   localAdShowSeconds  HEARTHOLD_LOCAL_AD_SHOW_SECONDS    0..600, default 5
//   localAdFailedLoads  HEARTHOLD_LOCAL_AD_FAILED_LOADS    loads that fail before one succeeds,
//                                                           -1 for every load; default 0
//   localAdDisplayFails HEARTHOLD_LOCAL_AD_DISPLAY_FAILS   true: every show fails; default false
// A value out of its range keeps the default, with a warning.
#include <set>
#include <string>

#include "engine/services/AdMediation.h"
#include "engine/services/ServiceSettings.h"

namespace engine::services {

inline constexpr ServiceSetting LocalAdLoadSeconds{"localAdLoadSeconds", "HEARTHOLD_LOCAL_AD_LOAD_SECONDS"};
inline constexpr ServiceSetting LocalAdShowSeconds{"localAdShowSeconds", "HEARTHOLD_LOCAL_AD_SHOW_SECONDS"};
inline constexpr ServiceSetting LocalAdFailedLoads{"localAdFailedLoads", "HEARTHOLD_LOCAL_AD_FAILED_LOADS"};
inline constexpr ServiceSetting LocalAdDisplayFails{"localAdDisplayFails", "HEARTHOLD_LOCAL_AD_DISPLAY_FAILS"};

struct LocalAdSettings {
    double loadSeconds = 2;
    double showSeconds = 5;
    int failedLoads = 0;
    bool displayFails = false;

    static LocalAdSettings FromSettings();
};

class LocalAds final : public AdMediation {
   public:
    static constexpr const char* NetworkName = "Local";
    static constexpr int NoFill = 204;
    static constexpr int NotReady = -24;
    static constexpr int DisplayFailed = -23;

    explicit LocalAds(LocalAdSettings settings = {}) : settings_(settings) {}

    void SetSdkKey(const std::string& key) override { key_ = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return ready_.count(adUnitId) > 0; }
    void ShowRewardedAd(const std::string& adUnitId) override;

    const LocalAdSettings& settings() const { return settings_; }
    bool HasSdkKey() const { return !key_.empty(); }
    bool Showing() const { return showing_; }

   private:
    AdInfo Info(const std::string& adUnitId, double duration = 0) const;

    LocalAdSettings settings_;
    std::string key_;
    bool initialized_ = false;
    bool showing_ = false;
    int loadsFailed_ = 0;
    std::set<std::string> loading_;
    std::set<std::string> ready_;
};

}  // namespace engine::services
