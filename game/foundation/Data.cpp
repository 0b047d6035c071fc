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
    if (engine::Preferences::HasKey(SaveKey) && !engine::Preferences::IsString(SaveKey)) {
        // A number where the text belongs: read as a missing save it would be overwritten unseen.
        const std::string key = KeepUnreadable(engine::Preferences::ValueText(SaveKey));
        engine::Log::Error("Save is unreadable (not a text); starting from the defaults, the text is kept under \"" +
                           key + "\"");
    }
    const std::string text = engine::Preferences::GetString(SaveKey, "");
    if (!text.empty()) {
        engine::OverlayResult result = engine::OverlayJsonText(text, *_saver);
        if (!result.readable) {
            const std::string key = KeepUnreadable(text);
            engine::Log::Error("Save is unreadable (" + result.error +
                               "); starting from the defaults, the text is kept under \"" + key + "\"");
        } else {
            const std::vector<std::string> clamped = _saver->ClampNumbers();
            if (!result.skipped.empty() || !clamped.empty()) {
                const std::string key = KeepUnreadable(text);
                auto join = [](const std::vector<std::string>& list) {
                    std::string out;
                    for (const auto& s : list) out += (out.empty() ? "" : "; ") + s;
                    return out;
                };
                std::string line = "Save has ";
                if (!result.skipped.empty())
                    line += "unreadable members, their defaults are kept (" + join(result.skipped) + "); ";
                if (!clamped.empty()) line += "numbers out of range, they are clamped (" + join(clamped) + "); ";
                engine::Log::Error(line + "the text is kept under \"" + key + "\"");
            }
        }
    }
    saver = _saver;
    consts = this;
}

namespace {
// "Save.unreadable", "Save.unreadable.2", ...
std::string UnreadableKeyAt(int n) {
    return n == 1 ? std::string(Data::UnreadableKey) : std::string(Data::UnreadableKey) + "." + std::to_string(n);
}
}  // namespace

std::string Data::KeepUnreadable(const std::string& text) {
    using engine::Preferences;
    // The same text seen again (a second scene with Data) is not copied twice.
    for (int n = 1; n <= KeptUnreadable; ++n)
        if (Preferences::HasKey(UnreadableKeyAt(n)) && Preferences::GetString(UnreadableKeyAt(n)) == text)
            return UnreadableKeyAt(n);
    int slot = 1;
    while (slot <= KeptUnreadable && Preferences::HasKey(UnreadableKeyAt(slot))) ++slot;
    if (slot > KeptUnreadable) {
        // Full: the oldest copy goes, the others move down one key.
        for (int n = 1; n < KeptUnreadable; ++n)
            Preferences::SetString(UnreadableKeyAt(n), Preferences::GetString(UnreadableKeyAt(n + 1)));
        slot = KeptUnreadable;
    }
    // Goes to storage in the same flush as the next save, never after it.
    Preferences::SetString(UnreadableKeyAt(slot), text);
    // Earlier versions gave every text a key of its own.
    for (int n = KeptUnreadable + 1; Preferences::HasKey(UnreadableKeyAt(n)); ++n)
        Preferences::DeleteKey(UnreadableKeyAt(n));
    return UnreadableKeyAt(slot);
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
