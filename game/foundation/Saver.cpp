/*
 * Lists the fields of the progress record and its entries under their document names, and brings
 * out-of-range numbers back into range. Each entry type describes itself, and Saver::Describe
 * hands whole lists of them to the Fields object it is given. ClampNumbers is a separate step that
 * Describe does not run; it changes the record in place, with Clamp applying the limits and At
 * naming the list entry in the report.
 */
#include "game/foundation/Saver.h"

#include <limits>

namespace game {

void SavedSlot::Describe(engine::Fields& f) {
    f("name", name);
    f("level", level);
}

void HeroData::Describe(engine::Fields& f) {
    f("name", name);
    f("hp", hp);
    f("xp", xp);
    f("level", level);
    f("weapon", weapon);
    f("armor", armor);
}

void ObstacleData::Describe(engine::Fields& f) {
    f("name", name);
    f("index", index);
}

void SpawnerData::Describe(engine::Fields& f) {
    f("name", name);
    f("count", count);
}

void BlockedByObjects::Describe(engine::Fields& f) {
    // The base fields go first, so the order is name, level, blockedBy.
    SavedSlot::Describe(f);
    f("blockedBy", blockedBy);
}

void Saver::Describe(engine::Fields& f) {
    f("soft", soft);
    f("level", level);
    f("picks", picks);
    f("savedSlots", savedSlots);
    f("heroes", heroes);
    f("obstacles", obstacles);
    f("inventory", inventory);
    f("monsterSpawners", monsterSpawners);
    f("showHandCastleButton", showHandCastleButton);
    f("firstUpgradeButton", firstUpgradeButton);
    f("clickCastleButton", clickCastleButton);
    f("clickUpgradeButton", clickUpgradeButton);
    f("ShowMosterWinButton", ShowMosterWinButton);
    f("clickFightButton", clickFightButton);
    f("newItem", newItem);
    f("pointItem", pointItem);
    f("itemClick", itemClick);
}

namespace {
// Room above each bound for the game's own additions (a level up, experience, a pick, a kill)
// without overflow; coins and picks are added with saturation, so they may reach the limit.
constexpr std::int32_t kMaxLevel = 1'000'000;
// Leaves 1,147,483,647 of headroom below the 32-bit limit.
constexpr std::int32_t kMaxCount = 1'000'000'000;
// This is the type's own maximum, so for soft and picks only a negative value is ever changed.
constexpr std::int32_t kMaxCurrency = std::numeric_limits<std::int32_t>::max();

// Forces value into 0..most and adds a line to out only on a change: a soft of -5 becomes 0 and
// reports "soft: -5 is out of range, read as 0".
void Clamp(std::int32_t& value, std::int32_t most, const std::string& field, std::vector<std::string>& out) {
    const std::int32_t clamped = value < 0 ? 0 : value > most ? most : value;
    if (clamped == value) return;
    out.push_back(field + ": " + std::to_string(value) + " is out of range, read as " + std::to_string(clamped));
    value = clamped;
}

// At("heroes", 2, "xp") gives "heroes[2].xp"; the index counts from 0.
std::string At(const char* list, std::size_t i, const char* field) {
    return std::string(list) + "[" + std::to_string(i) + "]." + field;
}
}  // namespace

std::vector<std::string> Saver::ClampNumbers() {
    // `level` and the heroes' `hp` are only kept and written back: left as they are.
    std::vector<std::string> out;
    Clamp(soft, kMaxCurrency, "soft", out);
    Clamp(picks, kMaxCurrency, "picks", out);
    for (std::size_t i = 0; i < savedSlots.size(); ++i)
        Clamp(savedSlots[i].level, kMaxLevel, At("savedSlots", i, "level"), out);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        Clamp(heroes[i].xp, kMaxCount, At("heroes", i, "xp"), out);
        Clamp(heroes[i].level, kMaxLevel, At("heroes", i, "level"), out);
    }
    for (std::size_t i = 0; i < obstacles.size(); ++i)
        Clamp(obstacles[i].index, kMaxCount, At("obstacles", i, "index"), out);
    for (std::size_t i = 0; i < monsterSpawners.size(); ++i)
        Clamp(monsterSpawners[i].count, kMaxCount, At("monsterSpawners", i, "count"), out);
    // Empty when every checked number was already in range.
    return out;
}

}  // namespace game
