#include "game/foundation/Saver.h"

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

}  // namespace game
