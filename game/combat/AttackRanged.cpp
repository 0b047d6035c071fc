/*
 * Both Fire overloads end in Shoot, a routine that plays the animation, waits out the wind-up,
 * then copies the template and launches the copy through IBullet. From then on the projectile
 * carries the damage and finds its own way.
 */
#include "game/combat/AttackRanged.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/combat/CombatSeams.h"
#include "game/combat/IBullet.h"
#include "game/combat/UnitAnimation.h"

namespace game {

void AttackRanged::Describe(engine::Fields& f) {
    Attack::Describe(f);
    f("arrowTemplate", arrowTemplate);
    f("firePoint", firePoint);
    f("_armature", _armature);
}

// Takes the template's handle now, so the routine keeps it whatever the field holds later.
void AttackRanged::Fire(engine::Ref<engine::Transform> target) { Fire(target, arrowTemplate); }

void AttackRanged::Fire(engine::Ref<engine::Transform> target, engine::Ref<engine::GameObject> bulletTemplate) {
    StartRoutine(Shoot(target, bulletTemplate));
}

engine::Routine AttackRanged::Shoot(engine::Ref<engine::Transform> target,
                                    engine::Ref<engine::GameObject> bulletTemplate) {
    if (!target || !bulletTemplate) co_return;
    if (_armature) {
        _armature->animation().Play("attack");
        engine::Log::Info("attack");
    }
    unit_anim::SetTriggerIfClip(anim.Get(), "Attack", "attack");
    co_await engine::Seconds(fireDelay);
    // Either one may have gone during the wait; the strike then ends with no projectile and no
    // sound.
    if (!target || !bulletTemplate) co_return;
    // Without a fire point the projectile leaves from the attack's own object.
    const engine::Transform& from = firePoint ? *firePoint : transform();
    engine::GameObject& copy =
        engine::Instantiate(*bulletTemplate, gameObject().scene(), from.position(), from.rotation());
    if (auto bullet = copy.GetComponent<IBullet>()) {
        // The attack's damage replaces the template's own, and is in place before the flight
        // begins.
        bullet->SetDamage(damage);
        bullet->Fire(target);
    }
    PlaySfx();
}

}  // namespace game
