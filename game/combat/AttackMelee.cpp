/*
 * Fire starts a routine that plays the animation, waits out the wind-up, then damages the target
 * and passes experience to a hero on the parent object. The wait spans frames, so the target is
 * tested before and after it.
 */
#include "game/combat/AttackMelee.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/CombatSeams.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/UnitAnimation.h"

namespace game {

void AttackMelee::Describe(engine::Fields& f) {
    Attack::Describe(f);
    f("_attackName", _attackName);
}

// Each call runs its own routine, so striking a list of targets gives several wind-ups at once.
void AttackMelee::Fire(engine::Ref<engine::Transform> target) { StartRoutine(Strike(target)); }

engine::ArmatureComponent* AttackMelee::_armature() const {
    engine::Transform* parent = transform().parent();
    // An attack object without a parent searches from itself instead.
    const engine::GameObject& unit = parent ? parent->gameObject() : gameObject();
    return armature_.Find(unit).Get();
}

engine::Routine AttackMelee::Strike(engine::Ref<engine::Transform> target) {
    if (!target) co_return;
    if (engine::ArmatureComponent* armature = _armature()) {
        armature->animation().Play(_attackName, 1);
        engine::Log::Info("attack");
    }
    unit_anim::SetTriggerIfClip(anim.Get(), "Attack", "attack");
    co_await engine::Seconds(fireDelay);
    if (!target) co_return;
    auto taker = target->gameObject().GetComponent<DamageTaker>();
    // A dying unit still stands there playing its death; a blow on it counts for nothing.
    if (taker && taker->die) co_return;
    if (taker) {
        // Read before the blow, so the experience does not depend on what TakeDamage does to the
        // target.
        int exp = taker->expForHit;
        taker->TakeDamage(damage);
        if (engine::Transform* parent = transform().parent())
            if (auto hero = parent->gameObject().GetComponent<ICombatHero>()) hero->GetExp(exp);
    }
    PlaySfx();
}

}  // namespace game
