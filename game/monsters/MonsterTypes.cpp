/*
 * Registers the component types of monsters and their rewards with the engine's registry, each
 * under a fixed string.
 */
#include "game/monsters/MonsterTypes.h"

#include "engine/core/ComponentType.h"
#include "game/monsters/DefendPoint.h"
#include "game/monsters/DefendersSpawner.h"
#include "game/monsters/DestroyHutView.h"
#include "game/monsters/FlyObjectPet.h"
#include "game/monsters/MonsterInfo.h"
#include "game/monsters/MonsterReward.h"
#include "game/monsters/MonsterView.h"
#include "game/monsters/ShowDamage.h"

namespace game {

void RegisterMonsterTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    // The string is the name content uses, so renaming a C++ class must leave its string alone, or
    // content with the old name no longer finds the component.
    components.Register<ShowDamage>("ShowDamage");
    components.Register<MonsterReward>("MonsterReward");
    components.Register<FlyObjectPet>("FlyObjectPet");
    components.Register<DefendersSpawner>("DefendersSpawner");
    components.Register<DefendPoint>("DefendPoint");
    components.Register<DestroyHutView>("DestroyHutView");
    components.Register<MonsterView>("MonsterView");
    components.Register<MonsterInfo>("MonsterInfo");
}

}  // namespace game
