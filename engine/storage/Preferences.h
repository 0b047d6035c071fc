#pragma once
// The key-value preferences store: string, int and float values under text keys, kept in one
// file ("preferences.json") in the application's data folder.
//
// Changes live in memory until Flush. A flush writes a new file beside the old one, syncs it
// and renames it over the old one (then syncs the folder), so a crash or a full disk leaves
// either the old file or the new one, never a torn mix. A file that cannot be read at start (not
// JSON, nested too deep, not an object) is moved aside, not deleted, and the store starts empty
// with an error in the log. A member that cannot be a value (a list, a number out of range for
// its type) is copied aside on its own, and the others load.
//
// Reading a key as another type than it was stored with gives the default, as for a missing key.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferencesStore {
   public:
    // What an open does with a file it cannot read: move it aside and start empty (the game),
    // or leave it where it is (tools that only look; such a store never writes over the file).
    enum class Unreadable { MoveAside, Keep };

    // Opens the store kept in `file`; a missing file is an empty store.
    explicit PreferencesStore(std::filesystem::path file, Unreadable unreadable = Unreadable::MoveAside);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // A value that is not finite is refused (logged); the key keeps its old value.
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    bool IsString(std::string_view key) const;
    // The value as JSON text whatever its type (a string in quotes); empty for a missing key.
    std::string ValueText(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, in text order.
    std::vector<std::string> Keys() const;
    // Why the file could not be read when the store was opened; empty when it could.
    const std::string& problem() const { return problem_; }

    // Writes the store to its file if anything changed. Returns false, with an error logged
    // and the old file untouched, when the new file cannot be written.
    bool Flush();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    // The file's text as the next flush would write it.
    std::string ToText() const;

   private:
    using Value = std::variant<int, float, std::string>;
    void Load(Unreadable unreadable);
    void KeepMembersAside(const nlohmann::json& members, const std::string& list);
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::string problem_;
    bool kept_ = false;  // an unreadable file left in place: never written over
    bool dirty_ = false;
    std::string unkept_;  // unreadable members that could not be copied aside, as JSON text
};

// The store of the running game, opened from PersistentDataPath() on first use.
class Preferences {
   public:
    static constexpr const char* FileName = "preferences.json";

    static PreferencesStore& Store();
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool IsString(std::string_view key) { return Store().IsString(key); }
    static std::string ValueText(std::string_view key) { return Store().ValueText(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Flush();

    // Forgets the open store without writing it; the next use reopens it from the file.
    static void Close();
};

}  // namespace engine
