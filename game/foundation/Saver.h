#pragma once
// The player's whole progress in one record. The Saver asset in content holds a new game's
// defaults; Game::Data overlays it with the "Save" document and writes it back. Fields are in
// declaration order, which is also the member order of the document: never reorder them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

namespace game {

struct SavedSlot {
    std::string name;        // the building's upgrade name
    std::int32_t level = 0;  // 0 just bought, one more per upgrade
    SavedSlot() = default;
    SavedSlot(std::string name_, std::int32_t level_) : name(std::move(name_)), level(level_) {}
    void Describe(engine::Fields& f);
};

struct HeroData {
    std::string name;
    std::int32_t hp = 0;     // kept and written back; nothing reads it
    std::int32_t xp = 0;     // experience towards the next level
    std::int32_t level = 0;  // from 0; players see level + 1
    std::string weapon;      // worn item names, empty when none
    std::string armor;
    void Describe(engine::Fields& f);
};

struct ObstacleData {
    std::string name;
    std::int32_t index = 0;  // picks spent; cleared at 1
    ObstacleData() = default;
    explicit ObstacleData(std::string name_) : name(std::move(name_)) {}
    void Describe(engine::Fields& f);
};

struct SpawnerData {
    std::string name;        // the hut's spawnerName
    std::int32_t count = 0;  // defenders spawned and gone
    void Describe(engine::Fields& f);
};

// Castle configuration, not saved: `name` is offered only once every building in `blockedBy`
// stands at its given level.
struct BlockedByObjects : SavedSlot {
    std::vector<SavedSlot> blockedBy;
    BlockedByObjects() = default;
    BlockedByObjects(std::string name_, std::int32_t level_) : SavedSlot(std::move(name_), level_) {}
    void Describe(engine::Fields& f);
};

class Saver : public engine::Asset {
   public:
    std::int32_t soft = 0;   // coins
    std::int32_t level = 0;  // kept and written back; nothing reads it
    std::int32_t picks = 0;
    std::vector<SavedSlot> savedSlots;
    std::vector<HeroData> heroes;
    std::vector<ObstacleData> obstacles;
    std::vector<std::string> inventory;  // owned items not worn, one name per item
    std::vector<SpawnerData> monsterSpawners;
    // Tutorial steps, in the order they are taken.
    bool showHandCastleButton = false;
    bool firstUpgradeButton = false;
    bool clickCastleButton = false;
    bool clickUpgradeButton = false;
    bool ShowMosterWinButton = false;
    bool clickFightButton = false;
    bool newItem = false;
    bool pointItem = false;
    bool itemClick = false;

    void Describe(engine::Fields& f) override;
    // Brings every number the game reads into its range (a saved text may hold anything), and
    // returns "field: value is out of range, read as n" for each one it changed.
    std::vector<std::string> ClampNumbers();
};

// Lookups by name in the saved lists take the first match; null when there is none.
template <class Record>
Record* FindByName(std::vector<Record>& list, std::string_view name) {
    for (auto& r : list)
        if (r.name == name) return &r;
    return nullptr;
}
template <class Record>
const Record* FindByName(const std::vector<Record>& list, std::string_view name) {
    for (auto& r : list)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace game
