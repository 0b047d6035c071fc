/*
 * Turns calls on three services into records for a sink, naming the service, the call, the event
 * if there is one, and its values. Keys take a separate path: the sink gets the key itself through
 * KeyGiven, while the record says only whether one was given. The social service also holds its
 * completion callback, so initialisation can finish inside Init or later through CompleteInit.
 */
#include "engine/services/Attribution.h"
#include "engine/services/ProductAnalytics.h"
#include "engine/services/SocialSdk.h"

namespace engine::services {

namespace {
const char* OnOff(bool on) { return on ? "true" : "false"; }
// Whether a key was given; never the key.
const char* KeyState(const std::string& key) { return key.empty() ? "missing" : "given"; }
}  // namespace

using namespace service_names;

void RecordedProductAnalytics::EnableLogging(bool on) {
    sink_->Record({ProductAnalytics, "EnableLogging", "", {{"on", OnOff(on)}}});
}

void RecordedProductAnalytics::TrackSessionEvents(bool on) {
    sink_->Record({ProductAnalytics, "TrackSessionEvents", "", {{"on", OnOff(on)}}});
}

void RecordedProductAnalytics::UseAdvertisingIdForDeviceId(bool on) {
    sink_->Record({ProductAnalytics, "UseAdvertisingIdForDeviceId", "", {{"on", OnOff(on)}}});
}

void RecordedProductAnalytics::Initialize(const std::string& apiKey) {
    // Told to the sink before the record that follows, which carries only "given" or "missing".
    sink_->KeyGiven(ProductAnalytics, apiKey);
    sink_->Record({ProductAnalytics, "Initialize", "", {{"apiKey", KeyState(apiKey)}}});
}

void RecordedProductAnalytics::LogEvent(const std::string& name) {
    sink_->Record({ProductAnalytics, "LogEvent", name, {}});
}

void RecordedProductAnalytics::LogEvent(const std::string& name, const Properties& properties) {
    sink_->Record({ProductAnalytics, "LogEvent", name, properties});
}

void RecordedAttribution::InitSdk(const std::string& devKey) {
    sink_->KeyGiven(Attribution, devKey);
    sink_->Record({Attribution, "InitSdk", "", {{"devKey", KeyState(devKey)}}});
}

void RecordedAttribution::StartSdk() { sink_->Record({Attribution, "StartSdk", "", {}}); }

void RecordedAttribution::SendEvent(const std::string& name, const TextValues& values) {
    // The text values are copied pair by pair, because a call holds its values in a different list
    // type from TextValues.
    ServiceCall call{Attribution, "SendEvent", name, {}};
    for (const auto& [key, value] : values) call.values.emplace_back(key, value);
    sink_->Record(call);
}

void RecordedSocialSdk::Init(std::function<void()> onInitComplete) {
    sink_->Record({Social, "Init", "", {}});
    // Stored before the check below, since CompleteInit takes the callback from here. With
    // completeAtOnce set, the callback runs before Init returns.
    pending_ = std::move(onInitComplete);
    if (completeAtOnce) CompleteInit();
}

void RecordedSocialSdk::CompleteInit() {
    // A failed initialisation still runs the callback, which receives no result; it also leaves an
    // earlier success standing.
    if (initSucceeds) initialized_ = true;
    // Taken out first: the callback may start another initialisation.
    auto callback = std::move(pending_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; a second
    // CompleteInit then has nothing to call.
    pending_ = nullptr;
    if (callback) callback();
}

void RecordedSocialSdk::ActivateApp() { sink_->Record({Social, "ActivateApp", "", {}}); }

}  // namespace engine::services
