#include "game/monsters/MonsterTypes.h"

#include "engine/core/ComponentType.h"
#include "game/monsters/FlyObjectPet.h"
#include "game/monsters/MonsterReward.h"
#include "game/monsters/ObstacleInfo.h"
#include "game/monsters/ObstacleView.h"
#include "game/monsters/ShowDamage.h"

namespace game {

void RegisterMonsterTypes() {
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<ShowDamage>("ShowDamage");
    components.Register<MonsterReward>("MonsterReward");
    components.Register<FlyObjectPet>("FlyObjectPet");
    components.Register<ObstacleView>("ObstacleView");
    components.Register<ObstacleInfo>("ObstacleInfo");
}

}  // namespace game
