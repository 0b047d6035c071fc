/*
 * Registers the component types of the demo, the engine and the game by calling each group's own
 * registration function in turn. The demo's function shows the pattern: it puts each type under a
 * name in one shared registry, and scenes refer to components by that name. A new group of types
 * needs its call added here before a scene can name them.
 */
#include "GameTypes.h"

#include "Demo.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/di/SceneContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/castle/CastleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/heroes/HeroPanelTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/level/LevelTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/ServiceTypes.h"

namespace app {

void RegisterGameTypes() {
    RegisterDemoTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterCameraTypes();
    engine::RegisterDiTypes();
    game::RegisterFoundationTypes();
    game::RegisterCombatTypes();
    game::RegisterCastleTypes();
    game::RegisterHeroTypes();
    game::RegisterHeroPanelTypes();
    game::RegisterServiceTypes();
    game::RegisterMonsterTypes();
    game::RegisterLevelTypes();
    Kervan::RegisterInventoryTypes();
}

}  // namespace app
