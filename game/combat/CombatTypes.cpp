/*
 * Enters the combat component classes in the engine's component registry, each under a string that
 * spells its class name. One call to RegisterCombatTypes does it all: it fetches the shared
 * registry and makes one Register call per class. Each class is named as a template argument, so
 * its header has to be included above. AiFeature is included too but gets no entry of its own;
 * Heal, which derives from it, is entered under its own name.
 */
#include "game/combat/CombatTypes.h"

#include "engine/core/ComponentType.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiFeature.h"
#include "game/combat/AiStateAttack.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/AiTriggerAlone.h"
#include "game/combat/AiTriggerCollider.h"
#include "game/combat/AloneSpeedUp.h"
#include "game/combat/AoeDamage.h"
#include "game/combat/AoeEffect.h"
#include "game/combat/AoeHeal.h"
#include "game/combat/AttackMelee.h"
#include "game/combat/AttackRanged.h"
#include "game/combat/BulletArrow.h"
#include "game/combat/BulletBold.h"
#include "game/combat/CloudOnDamage.h"
#include "game/combat/Clouded.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/DamageText.h"
#include "game/combat/EffectControl.h"
#include "game/combat/Heal.h"
#include "game/combat/HealNotHit.h"
#include "game/combat/HealthBar.h"
#include "game/combat/NavAgent.h"
#include "game/combat/NavigationProvider.h"
#include "game/combat/Pathway.h"
#include "game/combat/PositionHolder.h"
#include "game/combat/PositionProvider.h"
#include "game/combat/ProjectileBehavior.h"
#include "game/combat/Rotator.h"
#include "game/combat/SpriteSorting.h"
#include "game/combat/Waypoint.h"
#include "game/combat/WaypointHolder.h"

namespace game {

void RegisterCombatTypes() {
    // Bound by reference, so the entries land in the shared registry itself; a plain auto would
    // ask for a copy.
    auto& r = engine::ComponentRegistry::Instance();
    // The string is passed separately from the type and the compiler does not compare the two, so
    // renaming a class leaves its key unchanged. A new component needs both its include and a line
    // here.
    r.Register<DamageTaker>("DamageTaker");
    r.Register<HealthBar>("HealthBar");
    r.Register<DamageText>("DamageText");
    r.Register<AiBehavior>("AiBehavior");
    r.Register<AiTriggerCollider>("AiTriggerCollider");
    r.Register<AiTriggerAlone>("AiTriggerAlone");
    r.Register<NavAgent>("NavAgent");
    r.Register<Waypoint>("Waypoint");
    r.Register<Pathway>("Pathway");
    r.Register<WaypointHolder>("WaypointHolder");
    r.Register<NavigationProvider>("NavigationProvider");
    r.Register<PositionProvider>("PositionProvider");
    r.Register<PositionHolder>("PositionHolder");
    r.Register<AiStateIdle>("AiStateIdle");
    r.Register<AiStateMove>("AiStateMove");
    r.Register<AiStatePatrol>("AiStatePatrol");
    r.Register<SpriteSorting>("SpriteSorting");
    r.Register<AiStateAttack>("AiStateAttack");
    r.Register<AttackMelee>("AttackMelee");
    r.Register<AttackRanged>("AttackRanged");
    r.Register<BulletArrow>("BulletArrow");
    r.Register<BulletBold>("BulletBold");
    r.Register<ProjectileBehavior>("ProjectileBehavior");
    r.Register<EffectControl>("EffectControl");
    r.Register<AoeEffect>("AoeEffect");
    r.Register<AloneSpeedUp>("AloneSpeedUp");
    r.Register<AoeDamage>("AoeDamage");
    r.Register<Heal>("Heal");
    r.Register<AoeHeal>("AoeHeal");
    r.Register<HealNotHit>("HealNotHit");
    r.Register<CloudOnDamage>("CloudOnDamage");
    r.Register<Clouded>("Clouded");
    r.Register<Rotator>("Rotator");
}

}  // namespace game
