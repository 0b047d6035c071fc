#include "engine/services/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"

namespace engine::services {

namespace {

// A settings file is a flat object; anything nested deeper is refused before it is built.
constexpr int kMaxDepth = 8;

std::filesystem::path& DefaultsPath() {
    static std::filesystem::path path;
    return path;
}

// The member's text; `found` tells a missing member from an empty one.
std::string FromFile(const std::filesystem::path& file, const ServiceSetting& setting, bool& found) {
    found = false;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("Settings file " + file.string() + " cannot be opened; its settings are not used");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    bool tooDeep = false;
    auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json doc = nlohmann::json::parse(body, limit, false);
    if (tooDeep || doc.is_discarded() || !doc.is_object()) {
        // Never quote the file: it holds secrets.
        Log::Error("Settings file " + file.string() + " is not a JSON object; its settings are not used");
        return {};
    }
    auto it = doc.find(setting.name);
    if (it == doc.end() || it->is_null()) return {};
    if (it->is_number() || it->is_boolean()) {
        found = true;
        return it->dump();
    }
    if (!it->is_string()) {
        Log::Error("Settings file " + file.string() + ": \"" + setting.name + "\" is not a text; it is not used");
        return {};
    }
    found = true;
    return it->get<std::string>();
}

}  // namespace

std::string ReadSetting(const ServiceSetting& setting) {
    if (const char* value = std::getenv(setting.environment); value && *value) return value;
    bool found = false;
    std::string value = FromFile(PersistentDataPath() / SettingsFileName, setting, found);
    // An empty member counts as unset, as an empty variable does.
    if (found && !value.empty()) return value;
    return FromFile(DefaultsPath(), setting, found);
}

void SetDefaultSettingsFile(std::filesystem::path file) { DefaultsPath() = std::move(file); }

const std::filesystem::path& DefaultSettingsFile() { return DefaultsPath(); }

}  // namespace engine::services
