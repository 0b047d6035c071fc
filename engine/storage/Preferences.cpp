/*
 * Holds typed preferences in an ordered map that is filled from a JSON object once, at
 * construction, and changed only in memory after that. Setters and deletes mark the store dirty;
 * Flush turns the whole map back into JSON text and hands it to the file replacement. The static
 * front end shares one lazily opened store, so its calls all see the same map until Close drops
 * it.
 */
#include "engine/storage/Preferences.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/FileReplace.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The one shared slot, created empty on the first call. Store fills it and Close empties it
// through the returned reference.
std::unique_ptr<PreferencesStore>& Open() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file, Unreadable unreadable) : file_(std::move(file)) {
    Load(unreadable);
}

// Runs from the constructor. Values reach values_ only if the whole file passes; otherwise
// problem_ is set and the map stays empty.
void PreferencesStore::Load(Unreadable unreadable) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;

    std::string problem;
    std::string text;
    {
        // This inner scope closes the stream before the rename below, since Windows may refuse to
        // rename an open file.
        std::ifstream in(file_, std::ios::binary);
        if (!in.is_open()) {
            problem = "cannot be opened";
        } else {
            std::ostringstream buffer;
            buffer << in.rdbuf();
            text = buffer.str();
        }
    }
    std::map<std::string, Value, std::less<>> values;
    if (problem.empty()) {
        // The false argument makes a parse error come back as a discarded value instead of an
        // exception. An empty file ends up here too, as "is not JSON".
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            problem = "is not JSON";
        } else if (!doc.is_object()) {
            problem = "is not a JSON object";
        } else {
            // Filling a local map lets the loop stop at the first bad value without leaving half a
            // file in values_.
            for (auto it = doc.begin(); it != doc.end() && problem.empty(); ++it) {
                const Json& v = it.value();
                if (v.is_string()) {
                    values.emplace(it.key(), v.get<std::string>());
                } else if (v.is_number_integer()) {
                    // The parser stores non-negative integers as unsigned, so those are compared
                    // unsigned: 18446744073709551615 read as long long would become -1 and pass.
                    // 2147483647 is accepted, 2147483648 is not.
                    if (v.is_number_unsigned() ? v.get<unsigned long long>() > std::numeric_limits<int>::max()
                                               : (v.get<long long>() < std::numeric_limits<int>::min() ||
                                                  v.get<long long>() > std::numeric_limits<int>::max()))
                        problem = "has an out-of-range number under \"" + it.key() + "\"";
                    else
                        values.emplace(it.key(), static_cast<int>(v.get<long long>()));
                } else if (v.is_number_float()) {
                    values.emplace(it.key(), v.get<float>());
                } else {
                    problem = "has a value of another kind under \"" + it.key() + "\"";
                }
            }
        }
    }
    if (problem.empty()) {
        values_ = std::move(values);
        return;
    }
    problem_ = problem;
    // kept_ is what later makes Flush refuse to write over this file.
    if (unreadable == Unreadable::Keep) {
        kept_ = true;
        return;
    }

    // Keep the player's data for a later look; never delete it.
    std::filesystem::path aside = AsideName(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::Error("Preferences file " + file_.string() + " " + problem + "; it could not be moved aside (" +
                   ec.message() + "); starting with empty preferences");
    } else {
        Log::Error("Preferences file " + file_.string() + " " + problem + "; moved to " + aside.string() +
                   ", starting with empty preferences");
    }
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

// No conversion between number types: after SetInt of 3, this returns the default, not 3.0.
float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

// Replaces the old value along with its type, so a key that held an int becomes a string.
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Deleting a missing key leaves the store clean, so it causes no write.
void PreferencesStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void PreferencesStore::DeleteAll() {
    // Tested before the clear, because afterwards the map is always empty.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

// Each value keeps its JSON kind, which is how Load recovers its type: the float 3 is written as
// 3.0 and the int 3 as 3.
std::string PreferencesStore::ToText() const {
    Json doc = Json::object();
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (const auto& entry : values_) std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    // A text that is not valid UTF-8 must not stop the write; its bad bytes become U+FFFD.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PreferencesStore::Flush() {
    // Comes before the kept_ test, so a kept store with no changes still reports success.
    if (!dirty_) return true;
    if (kept_) {
        Log::Error("Preferences file " + file_.string() + " " + problem_ + "; it is kept as it is and not written");
        return false;
    }
    std::string error;
    if (!ReplaceFileWhole(file_, ToText(), error)) {
        Log::Error("Preferences could not be written to " + file_.string() + ": " + error);
        return false;
    }
    // Cleared only after a successful replacement, so a failed flush can be tried again with the
    // changes intact.
    dirty_ = false;
    return true;
}

PreferencesStore& Preferences::Store() {
    auto& store = Open();
    if (!store) store = std::make_unique<PreferencesStore>(PersistentDataPath() / FileName);
    return *store;
}

bool Preferences::Flush() { return Store().Flush(); }

// Destroys the store, so references obtained from Store earlier must not be used afterwards.
void Preferences::Close() { Open().reset(); }

}  // namespace engine
