/*
 * Turns a recorded call into text in two forms, a JSON line and a shorter readable line, and lets
 * the journal list its calls in the second. Both keep the values in the caller's order and leave
 * an empty event out.
 */
#include "engine/services/ServiceCall.h"

#include <nlohmann/json.hpp>

#include "engine/services/ServiceJournal.h"

namespace engine::services {

namespace {
using Json = nlohmann::ordered_json;
}

// The ordered JSON type keeps members in the order they are added here; the plain one would sort
// them by name.
std::string ToJsonLine(const ServiceCall& call, std::string_view utc) {
    Json line = Json::object();
    if (!utc.empty()) line["utc"] = std::string(utc);
    line["service"] = call.service;
    line["call"] = call.call;
    if (!call.event.empty()) line["event"] = call.event;
    Json values = Json::object();
    // Visiting hands over the value in its own type, so a number stays a bare JSON number and a
    // text is quoted.
    for (const auto& entry : call.values) std::visit([&](const auto& v) { values[entry.first] = v; }, entry.second);
    line["values"] = std::move(values);
    // A text that is not valid UTF-8 must not stop the write; its bad bytes become U+FFFD.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ToText(const ServiceCall& call) {
    std::string out = call.service + "." + call.call;
    if (!call.event.empty()) out += " " + call.event;
    out += " {";
    for (std::size_t i = 0; i < call.values.size(); ++i) {
        const auto& [key, value] = call.values[i];
        if (i > 0) out += ", ";
        out += key + "=";
        // What is not a text is taken as the whole number; a third type in PropertyValue would
        // make std::get throw here.
        if (const auto* text = std::get_if<std::string>(&value))
            out += "\"" + *text + "\"";
        else
            out += std::to_string(std::get<std::int64_t>(value));
    }
    return out + "}";
}

std::vector<std::string> ServiceJournal::Texts(std::string_view service) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (service.empty() || c.service == service) out.push_back(ToText(c));
    return out;
}

}  // namespace engine::services
