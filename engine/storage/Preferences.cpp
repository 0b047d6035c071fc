#include "engine/storage/Preferences.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/FileReplace.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::unique_ptr<PreferencesStore>& Open() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file, Unreadable unreadable) : file_(std::move(file)) {
    Load(unreadable);
}

namespace {
// Why a member of the file cannot be a value of the store; empty when it can.
std::string MemberProblem(const Json& v) {
    if (v.is_string()) return {};
    if (v.is_number_integer()) {
        const bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <=
                                                       static_cast<unsigned long long>(std::numeric_limits<int>::max())
                                                 : v.get<long long>() >= std::numeric_limits<int>::min() &&
                                                       v.get<long long>() <= std::numeric_limits<int>::max();
        return fits ? std::string{} : "a number out of range";
    }
    if (v.is_number_float()) {
        // Beyond float range it would read as infinity and be written back as null.
        const double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? std::string{}
                                                                                     : "a number out of range";
    }
    return "a value of another kind";
}
}  // namespace

void PreferencesStore::Load(Unreadable unreadable) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;

    std::string problem;
    std::string text;
    {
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
    Json bad = Json::object();
    std::string badList;
    if (problem.empty()) {
        std::string error;
        Json doc = ParseJsonText<Json>(text, kSaveTextDepth, error);
        if (doc.is_discarded()) {
            problem = error.rfind("nested", 0) == 0 ? "is " + error : "is not JSON";
        } else if (!doc.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                const Json& v = it.value();
                if (std::string why = MemberProblem(v); !why.empty()) {
                    bad[it.key()] = v;
                    badList += (badList.empty() ? "\"" : "; \"") + it.key() + "\": " + why;
                    // A store that only looks copies nothing aside: such a file is left alone whole.
                    if (unreadable == Unreadable::Keep && problem.empty())
                        problem = "has " + why + " under \"" + it.key() + "\"";
                } else if (v.is_string()) {
                    values.emplace(it.key(), v.get<std::string>());
                } else if (v.is_number_integer()) {
                    values.emplace(it.key(), static_cast<int>(v.get<long long>()));
                } else {
                    values.emplace(it.key(), static_cast<float>(v.get<double>()));
                }
            }
        }
    }
    if (problem.empty()) {
        values_ = std::move(values);
        if (!bad.empty()) KeepMembersAside(bad, badList);
        return;
    }
    problem_ = problem;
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

void PreferencesStore::KeepMembersAside(const Json& members, const std::string& list) {
    const std::string text = members.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The same members kept at an earlier start are not copied again.
    std::filesystem::path aside;
    std::error_code ec;
    for (int i = 1;; ++i) {
        std::filesystem::path candidate = file_;
        candidate += i == 1 ? ".unreadable" : ".unreadable." + std::to_string(i);
        if (!std::filesystem::exists(candidate, ec)) break;
        std::ifstream in(candidate, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        if (buffer.str() == text) {
            aside = candidate;
            break;
        }
    }
    std::string error;
    if (aside.empty()) {
        aside = AsideName(file_);
        if (!ReplaceFileWhole(aside, text, error)) {
            // Written back by the next flush as they are, so they are never lost.
            unkept_ = text;
            Log::Error("Preferences file " + file_.string() + " has unreadable members (" + list +
                       "); they could not be kept aside (" + error + "), the other members load");
            return;
        }
    }
    Log::Error("Preferences file " + file_.string() + " has unreadable members (" + list + "); kept in " +
               aside.string() + ", the other members load");
    // The next flush writes the file without them.
    dirty_ = true;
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

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity: it would be written as null and lose the whole file.
        Log::Error("Preferences: the float for \"" + std::string(key) + "\" is not finite; the old value is kept");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferencesStore::IsString(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

std::string PreferencesStore::ValueText(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    Json value;
    std::visit([&](const auto& v) { value = v; }, it->second);
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void PreferencesStore::DeleteAll() {
    if (!values_.empty() || !unkept_.empty()) dirty_ = true;
    values_.clear();
    unkept_.clear();
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

std::string PreferencesStore::ToText() const {
    Json doc = Json::object();
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    if (!unkept_.empty()) doc = Json::parse(unkept_);
    for (const auto& entry : values_) std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    // A text that is not valid UTF-8 must not stop the write; its bad bytes become U+FFFD.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PreferencesStore::Flush() {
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
    dirty_ = false;
    return true;
}

PreferencesStore& Preferences::Store() {
    auto& store = Open();
    if (!store) store = std::make_unique<PreferencesStore>(PersistentDataPath() / FileName);
    return *store;
}

bool Preferences::Flush() { return Store().Flush(); }

void Preferences::Close() { Open().reset(); }

}  // namespace engine
