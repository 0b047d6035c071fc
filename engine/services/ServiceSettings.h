#pragma once
// Settings that hold service credentials. They never live in code: each is read from its
// environment variable or, when that is unset or empty, from "settings.json" in the
// application's data folder:
//
//   { "analyticsApiKey": "…", "attributionDevKey": "…" }
//
// A missing setting reads as empty. Problems with the file are logged without any of its
// values, and no value read here is ever written to the log.
#include <string>

namespace engine::services {

struct ServiceSetting {
    const char* name;         // member of settings.json
    const char* environment;  // environment variable
};

inline constexpr ServiceSetting AnalyticsApiKey{"analyticsApiKey", "HEARTHOLD_ANALYTICS_API_KEY"};
inline constexpr ServiceSetting AttributionDevKey{"attributionDevKey", "HEARTHOLD_ATTRIBUTION_DEV_KEY"};

inline constexpr const char* SettingsFileName = "settings.json";

std::string ReadSetting(const ServiceSetting& setting);

}  // namespace engine::services
