/*
 * Enters the hero classes in two registries, one for components and one for data assets, each
 * under a text name. The strings are the link to content, so a changed name must be changed there
 * as well.
 */
#include "game/heroes/HeroTypes.h"

#include "engine/content/Asset.h"
#include "engine/core/ComponentType.h"
#include "game/heroes/HealHome.h"
#include "game/heroes/HealHomeView.h"
#include "game/heroes/HeroCounter.h"
#include "game/heroes/HeroView.h"
#include "game/heroes/ItemBonus.h"
#include "game/heroes/LevelUpData.h"
#include "game/heroes/SpawnPoint.h"
#include "game/heroes/UnitInfo.h"
#include "game/heroes/XpBar.h"

namespace game {

void RegisterHeroTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<HeroView>("HeroView");
    components.Register<XpBar>("XpBar");
    components.Register<UnitInfo>("UnitInfo");
    components.Register<SpawnPoint>("SpawnPoint");
    components.Register<HeroCounter>("HeroCounter");
    components.Register<HealHome>("HealHome");
    components.Register<HealHomeView>("HealHomeView");
    // These two derive from engine::Asset instead of engine::Component, so they belong in the
    // asset registry.
    auto& assets = engine::AssetRegistry::Instance();
    assets.Register<LevelUpData>("LevelUpData");
    assets.Register<ItemBonusProvider>("ItemBonusProvider");
}

}  // namespace game
