#pragma once
// Settings of the outside services: their credentials and the local advert's behaviour. They
// never live in code: each is read from its environment variable or, when that is unset or
// empty, from "settings.json" in the application's data folder, or else from the defaults
// file the game ships with its content (SetDefaultSettingsFile):
//
//   { "analyticsApiKey": "…", "attributionDevKey": "…", "adSdkKey": "…", "rewardedAdUnitId": "…",
//     "localAdLoadSeconds": 2 }
//
// A member may be a text, a number or true/false; a number or a truth value reads as its JSON
// text. A missing setting reads as empty. Problems with a file are logged without any of its
// values, and no value read here is ever written to the log.
#include <filesystem>
#include <string>

namespace engine::services {

struct ServiceSetting {
    const char* name;         // member of settings.json
    const char* environment;  // environment variable
};

inline constexpr ServiceSetting AnalyticsApiKey{"analyticsApiKey", "HEARTHOLD_ANALYTICS_API_KEY"};
inline constexpr ServiceSetting AttributionDevKey{"attributionDevKey", "HEARTHOLD_ATTRIBUTION_DEV_KEY"};
inline constexpr ServiceSetting AdSdkKey{"adSdkKey", "HEARTHOLD_AD_SDK_KEY"};
inline constexpr ServiceSetting RewardedAdUnitId{"rewardedAdUnitId", "HEARTHOLD_REWARDED_AD_UNIT_ID"};

inline constexpr const char* SettingsFileName = "settings.json";

std::string ReadSetting(const ServiceSetting& setting);

// The file read after the data folder's settings; empty: none.
void SetDefaultSettingsFile(std::filesystem::path file);
const std::filesystem::path& DefaultSettingsFile();

}  // namespace engine::services
