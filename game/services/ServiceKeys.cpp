/*
 * Fetches the keys of the outside services from the settings and checks their form. Each getter
 * gives Read its setting, the expected length and the characters allowed. Nothing is cached here,
 * so every call reads the setting again and may repeat its warning. The warnings name the setting
 * and never quote its value.
 */
#include "game/services/ServiceKeys.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/core/Log.h"
#include "engine/services/ServiceSettings.h"

namespace game {

namespace {

// `what` names the setting for the player ("product-analytics API key").
std::string Read(const engine::services::ServiceSetting& setting, const char* what, std::size_t length,
                 const std::function<bool(unsigned char)>& allowed, const char* form) {
    std::string key = engine::services::ReadSetting(setting);
    if (key.empty()) {
        engine::Log::Warning(std::string("No ") + what + " is set (environment " + setting.environment + ", or \"" +
                             setting.name + "\" in " + engine::services::SettingsFileName + ")");
    } else if (key.size() != length ||
               !std::all_of(key.begin(), key.end(), [&](char c) { return allowed(static_cast<unsigned char>(c)); })) {
        engine::Log::Warning(std::string("The ") + what + " (\"" + setting.name + "\") is not " + form);
    }
    // A missing or malformed key is still returned as it was read, so callers must be ready for an
    // empty one.
    return key;
}

}  // namespace

std::string ProductAnalyticsApiKey() {
    // Upper-case digits count as malformed: 32 characters with one "A" among them give the
    // warning.
    return Read(
        engine::services::AnalyticsApiKey, "product-analytics API key", 32,
        [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }, "32 lowercase hexadecimal digits");
}

std::string AttributionDevKey() {
    // The character functions are undefined for negative values, which is why Read converts each
    // char to unsigned first.
    return Read(
        engine::services::AttributionDevKey, "attribution developer key", 22,
        [](unsigned char c) { return std::isalnum(c); }, "22 letters and digits");
}

std::string AdSdkKey() {
    return Read(
        engine::services::AdSdkKey, "ad-mediation SDK key", 86,
        [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }, "86 letters, digits, \"-\" and \"_\"");
}

// RewardVideo calls this when it is created, so a warning about the ad unit appears then and not
// at the first load.
std::string RewardedAdUnitId() {
    return Read(
        engine::services::RewardedAdUnitId, "rewarded ad unit", 16,
        [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }, "16 lowercase hexadecimal digits");
}

}  // namespace game
