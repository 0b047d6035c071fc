#pragma once
// The keys of the outside services, read from their settings (the environment or the data
// folder's settings.json, never code). A missing or malformed key is a warning that names the
// setting, never the key; the service gets what was configured and decides for itself.
#include <string>

namespace game {

// 32 lowercase hexadecimal digits.
std::string ProductAnalyticsApiKey();
// 22 letters and digits.
std::string AttributionDevKey();
// 86 letters, digits, "-" and "_".
std::string AdSdkKey();
// The rewarded advert's ad unit: 16 lowercase hexadecimal digits.
std::string RewardedAdUnitId();

}  // namespace game
