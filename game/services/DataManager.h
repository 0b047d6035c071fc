#pragma once
// Keeps the three small record files in the application's data folder: the data version, the
// level progress and the sound settings. One per run: the first keeps its object across scene
// loads; a later one removes its own object.
//
// When created it rewrites the version file (reading an old one first), then loads the
// progress and the settings over their defaults. A missing file means the defaults and is not
// reported; a file that cannot be read is logged and moved aside, and its defaults are used.
// Every save replaces its file whole.
#include <string>

#include "engine/core/Component.h"
#include "game/services/DataRecords.h"

namespace engine {
class MessageTable;
}

namespace game {

// The library the records' classes belong to, as the files name it. Files written by another
// library name are still read; files for the .NET side of our tests are written with this.
inline constexpr const char* DataFilesLibrary = "Hearthold, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

class DataManager final : public engine::Component {
   public:
    static engine::Ref<DataManager> instance;

    GameProgressData progress;
    GameConfigurations configs;
    DataVersion dataVersion;

    std::string dataVersionFile = "/DataVersion.dat";
    std::string gameProgressFile = "/GameProgress.dat";
    std::string gameConfigsFile = "/GameConfigs.dat";

    // Stamps the local time, then writes the progress file.
    void SaveGameProgress();
    void SaveGameConfigs();
    void DeleteGameProgress();

    // The data folder path with the file name appended.
    std::string PathOf(const std::string& file) const;

    void OnCreate() override;
    void OnDestroy() override;
    static void Messages(engine::MessageTable& m);

   private:
    void UpdateDataVersion();
    void LoadProgress();
    void LoadSettings();
};

}  // namespace game
