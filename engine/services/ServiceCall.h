#pragma once
// One call the game made to an outside service (product analytics, install attribution, the
// social platform), as the local event file and the in-memory recorder both keep it.
//
// A service key never travels in a call record: an initialisation records only whether a key
// was given, so nothing that writes or shows records can leak one.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::services {

// A property keeps its type: text, or a whole number.
using PropertyValue = std::variant<std::string, std::int64_t>;
// In the order the caller gave them.
using Properties = std::vector<std::pair<std::string, PropertyValue>>;
using TextValues = std::vector<std::pair<std::string, std::string>>;

namespace service_names {
inline constexpr const char* ProductAnalytics = "productAnalytics";
inline constexpr const char* Attribution = "attribution";
inline constexpr const char* Social = "social";
}  // namespace service_names

struct ServiceCall {
    std::string service;  // one of service_names
    std::string call;     // "LogEvent", "SendEvent", "Initialize", ...
    std::string event;    // the event's name; empty for calls that are not events
    Properties values;
    bool operator==(const ServiceCall&) const = default;
};

// {"service":"attribution","call":"SendEvent","event":"timer","values":{"time":"1"}}; "event" only
// when there is one. `utc` (ISO 8601), when given, comes first.
std::string ToJsonLine(const ServiceCall& call, std::string_view utc = {});
// attribution.SendEvent timer {time="1", session_n="1"}: text values quoted, numbers bare.
std::string ToText(const ServiceCall& call);

// Where a recorded service puts its calls: the local event file, or a test's journal.
class ServiceCallSink {
   public:
    virtual ~ServiceCallSink() = default;
    virtual void Record(const ServiceCall& call) = 0;
    // The key an initialisation was given; only a test's journal keeps it.
    virtual void KeyGiven(std::string_view /*service*/, const std::string& /*key*/) {}
};

}  // namespace engine::services
