/*
 * Lets an item through by level: minLevel 5 passes from shown level 4 upwards.
 */
#include "game/inventory/HeroLevelGate.h"

#include "game/inventory/Item.h"

namespace Kervan {

std::function<int()> HeroLevelGate::shownLevel;

bool HeroLevelGate::Allows(const Item* item) { return !item || item->minLevel - 1 <= ShownLevel(); }

}  // namespace Kervan
