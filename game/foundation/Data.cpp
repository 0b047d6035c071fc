#include "game/foundation/Data.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/Preferences.h"
#include "game/foundation/IBeforeSave.h"

namespace game::Game {

engine::Ref<Data> Data::consts;
engine::Ref<Saver> Data::saver;

void Data::Describe(engine::Fields& f) { f("_saver", _saver); }

void Data::OnCreate() { Load(); }

void Data::Load() {
    if (!_saver) {
        engine::Log::Error("Data has no Saver asset; the game state cannot be loaded");
        saver = nullptr;
        consts = this;
        return;
    }
    const std::string text = engine::Preferences::GetString(SaveKey, "");
    if (!text.empty()) {
        engine::OverlayResult result = engine::OverlayJsonText(text, *_saver);
        if (!result.readable) {
            engine::Log::Error("Save is unreadable (" + result.error +
                               "); starting from the defaults, the text is kept under \"" + UnreadableKey + "\"");
            KeepUnreadable(text);
        } else if (!result.skipped.empty()) {
            std::string members;
            for (const auto& s : result.skipped) members += (members.empty() ? "" : "; ") + s;
            engine::Log::Error("Save has unreadable members, their defaults are kept (" + members +
                               "); the text is kept under \"" + UnreadableKey + "\"");
            KeepUnreadable(text);
        }
    }
    saver = _saver;
    consts = this;
}

void Data::KeepUnreadable(const std::string& text) {
    // Never overwrite an earlier copy with a different text: take the first free or same key.
    std::string key = UnreadableKey;
    for (int i = 2; engine::Preferences::HasKey(key) && engine::Preferences::GetString(key) != text; ++i)
        key = std::string(UnreadableKey) + "." + std::to_string(i);
    if (engine::Preferences::GetString(key) == text) return;
    // Goes to storage in the same flush as the next save, never after it.
    engine::Preferences::SetString(key, text);
}

void Data::SaveDataToPreferences() {
    if (!saver) return;
    engine::Preferences::SetString(SaveKey, engine::ToJsonText(*saver));
}

void Data::SettleBeforeSave() {
    auto* world = engine::World::CurrentOrNull();
    if (!world) return;
    for (auto& holder : world->FindObjectsOfType<IBeforeSave>(true))
        if (holder) holder->BeforeSave();
}

void Data::OnApplicationPause(bool paused) {
    if (!paused) return;
    SettleBeforeSave();
    SaveDataToPreferences();
    // The store is also flushed by the analytics mediator on pause; flushing here does not
    // depend on which pause handler runs first.
    engine::Preferences::Flush();
}

void Data::OnApplicationQuit() {
    SettleBeforeSave();
    SaveDataToPreferences();
}

}  // namespace game::Game
