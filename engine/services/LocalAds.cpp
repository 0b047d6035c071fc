/*
 * Imitates an ad network by posting timed notices to itself. The settings fix how long loads and
 * shows take and which of them fail. An ad unit moves from loading_ to ready_ when its load is
 * delivered and leaves ready_ when it is shown, while showing_ allows one advert on screen at a
 * time. State that belongs to a notice changes inside it, just before its handlers run.
 */
#include "engine/services/LocalAds.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::services {

namespace {

constexpr double kMaxSeconds = 600;

void Unusable(const ServiceSetting& setting, const char* form) {
    Log::Warning(std::string("The setting \"") + setting.name + "\" is not " + form + "; its default is used");
}

void ReadSeconds(const ServiceSetting& setting, double& out) {
    const std::string text = ReadSetting(setting);
    if (text.empty()) return;
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and accepts "inf" and "nan", so the
    // end pointer and finiteness are checked too. "2s" parses as 2 but leaves the "s" unread, so
    // it is refused and `out` keeps its default.
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > kMaxSeconds)
        return Unusable(setting, "a number of seconds from 0 to 600");
    out = value;
}

void ReadCount(const ServiceSetting& setting, int& out) {
    const std::string text = ReadSetting(setting);
    if (text.empty()) return;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || value < -1)
        return Unusable(setting, "a whole number from -1 up");
    out = value;
}

void ReadFlag(const ServiceSetting& setting, bool& out) {
    const std::string text = ReadSetting(setting);
    if (text.empty()) return;
    if (text == "true" || text == "1")
        out = true;
    else if (text == "false" || text == "0")
        out = false;
    else
        Unusable(setting, "true or false");
}

}  // namespace

LocalAdSettings LocalAdSettings::FromSettings() {
    LocalAdSettings s;
    ReadSeconds(LocalAdLoadSeconds, s.loadSeconds);
    ReadSeconds(LocalAdShowSeconds, s.showSeconds);
    ReadCount(LocalAdFailedLoads, s.failedLoads);
    ReadFlag(LocalAdDisplayFails, s.displayFails);
    return s;
}

AdInfo LocalAds::Info(const std::string& adUnitId, double duration) const {
    return {adUnitId, NetworkName, 0, duration};
}

void LocalAds::InitializeSdk() {
    Post(0, [this] {
        initialized_ = true;
        RaiseSdkInitialized();
    });
}

void LocalAds::LoadRewardedAd(const std::string& adUnitId) {
    // One load at a time per ad unit; a loaded advert stays loaded until it is shown.
    if (loading_.count(adUnitId) || ready_.count(adUnitId)) {
        // A ready unit answers again at the next delivery. One still loading gets no extra answer,
        // as the notice already posted will serve both requests.
        if (ready_.count(adUnitId)) Post(0, [this, info = Info(adUnitId)] { RaiseLoaded(info); });
        return;
    }
    loading_.insert(adUnitId);
    // Settled when the load is requested, and counted over all ad units together. With failedLoads
    // 2 the first two loads fail and the third succeeds; with -1 every load fails.
    const bool fails = settings_.failedLoads < 0 || loadsFailed_ < settings_.failedLoads;
    if (fails) ++loadsFailed_;
    Post(settings_.loadSeconds, [this, adUnitId, fails] {
        // Cleared before the handlers run, so a failure handler can ask for the same unit again at
        // once; otherwise the check above would drop that request.
        loading_.erase(adUnitId);
        if (fails) {
            RaiseLoadFailed(adUnitId, {NoFill, "No fill"});
            return;
        }
        ready_.insert(adUnitId);
        RaiseLoaded(Info(adUnitId));
    });
}

void LocalAds::ShowRewardedAd(const std::string& adUnitId) {
    if (!ready_.count(adUnitId) || showing_) {
        Post(0, [this, info = Info(adUnitId)] { RaiseDisplayFailed({NotReady, "The advert is not ready"}, info); });
        return;
    }
    // The advert is used up even when its display then fails, so another show needs a new load.
    ready_.erase(adUnitId);
    if (settings_.displayFails) {
        Post(0, [this, info = Info(adUnitId)] {
            RaiseDisplayFailed({DisplayFailed, "The advert could not be shown"}, info);
        });
        return;
    }
    // Set now rather than in the displayed notice, so a second show in the same frame is refused.
    showing_ = true;
    const AdInfo info = Info(adUnitId, settings_.showSeconds);
    Post(0, [this, info] { RaiseDisplayed(info); });
    Post(0, [this, info] {
        AdInfo paid = info;
        paid.revenue = 0.01;
        RaiseRevenuePaid(paid);
    });
    // Watched to the end: the reward, then the advert closes.
    Post(settings_.showSeconds, [this, info] { RaiseReward({"reward", 1}, info); });
    // Due at the same moment as the reward but posted after it, so the reward arrives first.
    Post(settings_.showSeconds, [this, info] {
        showing_ = false;
        RaiseHidden(info);
    });
}

}  // namespace engine::services
