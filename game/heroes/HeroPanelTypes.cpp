/*
 * Makes the panel's components known by text name. The strings are the link to content, so
 * renaming one here means renaming it there too.
 */
#include "game/heroes/HeroPanelTypes.h"

#include "engine/core/ComponentType.h"
#include "game/heroes/ItemInfo.h"
#include "game/heroes/SetFullInventory.h"
#include "game/heroes/ShowInfo.h"

namespace game {

void RegisterHeroPanelTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<ShowInfo>("ShowInfo");
    components.Register<ItemInfo>("ItemInfo");
    components.Register<SetFullInventory>("SetFullInventory");
}

}  // namespace game
