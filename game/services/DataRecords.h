#pragma once
// The three records DataManager keeps in its files, one record per file. Their fields are
// listed in declaration order: the files carry the members in that order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/storage/DateTime.h"

namespace game {

// The sound settings. Only 0 and 1 are written.
struct GameConfigurations {
    float soundVolume = 1;
    float musicVolume = 1;
    void Describe(engine::Fields& f) {
        f("soundVolume", soundVolume);
        f("musicVolume", musicVolume);
    }
};

// The progress of the tower-defence levels.
struct GameProgressData {
    engine::DateTime saveTime;              // local time of the last save; the smallest date by default
    std::string lastCompetedLevel;          // scene name of the level won last
    std::vector<std::string> openedLevels;  // scene names of won levels, each once
    void Describe(engine::Fields& f) {
        f("saveTime", saveTime);
        f("lastCompetedLevel", lastCompetedLevel);
        f("openedLevels", openedLevels);
    }
};

struct DataVersion {
    std::int32_t major = 1;
    std::int32_t minor = 0;
    void Describe(engine::Fields& f) {
        f("major", major);
        f("minor", minor);
    }
};

}  // namespace game
