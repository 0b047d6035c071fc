#pragma once
// Moves between inventories refuse an item whose level requirement is above the hero shown in
// the hero panel. The panel is built on top of the inventory, so it hands its level down here
// by setting `shownLevel`; until it does, the shown level reads 0, as the panel's own value
// does before it has shown anyone.
#include <functional>

namespace Kervan {

class Item;

class HeroLevelGate {
   public:
    // The 0-based level of the hero the panel showed last; empty: there is no panel.
    static std::function<int()> shownLevel;

    static int ShownLevel() { return shownLevel ? shownLevel() : 0; }
    // No item, or minLevel (1-based) − 1 not above the shown level.
    static bool Allows(const Item* item);
};

}  // namespace Kervan
