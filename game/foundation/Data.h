#pragma once
// Owns the game state: when created it overlays its Saver asset (a new game's defaults) with
// the "Save" document from the preferences store, and it writes the record back under "Save"
// when the application pauses or quits. Everyone else reads and changes `Data::saver` in place.
// Right before it writes, every IBeforeSave component moves what it holds into the record.
//
// A "Save" that cannot be read whole (not a text, not JSON, nested too deep, not an object,
// members of the wrong kind) is logged and copied under "Save.unreadable" before anything can overwrite "Save", so the
// player's progress survives for a later repair. Readable members still load. Only the last
// three different texts are kept, oldest first ("Save.unreadable", ".2", ".3"), so a store
// that keeps going bad cannot grow without end.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/Saver.h"

namespace game::Game {

class Data : public engine::Component {
   public:
    static constexpr const char* SaveKey = "Save";
    static constexpr const char* UnreadableKey = "Save.unreadable";
    static constexpr int KeptUnreadable = 3;

    static engine::Ref<Data> consts;
    static engine::Ref<Saver> saver;

    engine::Ref<Saver> _saver;  // the default state of a new game

    void SaveDataToPreferences();

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Describe(engine::Fields& f) override;

   private:
    void Load();
    static void SettleBeforeSave();
    // The key the text is kept under.
    static std::string KeepUnreadable(const std::string& text);
};

}  // namespace game::Game
