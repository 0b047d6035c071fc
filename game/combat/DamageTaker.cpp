/*
 * Keeps a unit's hit points and carries it from the lethal hit to the destruction of its object.
 * TakeDamage is the entry: it settles heals first, then hits the unit survives, then the lethal
 * one, which sets `die` and calls Die. Die announces the kill and starts DeathSequence, a
 * coroutine that shuts the unit down, waits out its death animations and destroys the object.
 * TakeDamage refreshes both health bars through UpdateBars, while SetCurrentHp and SetMaxHp write
 * to `_healthBar` directly.
 */
#include "game/combat/DamageTaker.h"

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/CombatSeams.h"
#include "game/combat/EffectControl.h"
#include "game/combat/NavAgent.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Tags.h"

namespace game {

void DamageTaker::Describe(engine::Fields& f) {
    f("expForHit", expForHit);
    f("hitpoints", hitpoints);
    f("coinsReward", coinsReward);
    f("itemReward", itemReward);
    f("currentHitpoints", currentHitpoints);
    f("damageDisplayTime", damageDisplayTime);
    f("healthBar", healthBar);
    f("isTrigger", isTrigger);
    f("dieSfx", dieSfx);
    f("_healthBar", _healthBar);
    f("_armature", _armature);
}

void DamageTaker::OnCreate() {
    if (_healthBar) _healthBar->maxHealth = static_cast<float>(hitpoints);
    sprite = GetComponentInChildren<engine::SpriteRenderer>();
}

void DamageTaker::OnStart() {
    if (healthBar) originHealthBarWidth = healthBar->localScale().x;
}

void DamageTaker::OnDestroy() { EventManager::TriggerEvent(EventNames::UnitDie, &gameObject()); }

void DamageTaker::TakeDamage(int damage) {
    if (die) return;
    // Healing is capped at the maximum: 8 of 10 hit points with a damage of -5 give min(13, 10) =
    // 10. This branch comes before the enabled() test, so a switched-off component can still be
    // healed, and it does not raise OnHit.
    if (damage <= 0) {
        currentHitpoints = std::min(currentHitpoints - damage, hitpoints);
        UpdateBars(damage);
        return;
    }
    if (!enabled()) return;
    // Listeners run before the hit points change and still see the old value.
    OnHit.Raise();
    // Damage equal to the remaining hit points kills: 10 against 10 fails this test and goes on to
    // the lethal part.
    if (damage < currentHitpoints) {
        if (gameObject().CompareTag(TagNames::Defender) && CombatSeams::showDamage) {
            // A monster's number floats up from its health bar.
            engine::Vec3 at = _healthBar ? _healthBar->transform().position() : transform().position();
            CombatSeams::showDamage->Show(at, damage);
        }
        currentHitpoints -= damage;
        UpdateBars(damage);
        // The hit flash would start here (unless flashInProgress); it shows nothing in this game.
        if (isTrigger) gameObject().SendMessage(MessageNames::OnDamage);
        return;
    }
    currentHitpoints = 0;
    UpdateBars(damage);
    // Set before the death starts, so a hit dealt from inside "UnitKilled" cannot kill twice.
    die = true;
    Die();
    if (gameObject().CompareTag(TagNames::Defender)) {
        if (CombatSeams::showDamage)
            CombatSeams::showDamage->ShowReward(transform().position(), coinsReward, itemReward);
        return;
    }
    OnDie.Raise();
}

void DamageTaker::UpdateBars(int damage) {
    UpdateHealthBar();
    if (_healthBar) _healthBar->TakeDamage(static_cast<float>(damage));
}

void DamageTaker::SetCurrentHp(int current) {
    currentHitpoints = current;
    if (_healthBar) _healthBar->health = static_cast<float>(current);
}

void DamageTaker::SetMaxHp(int hp) {
    hitpoints = hp;
    if (_healthBar) _healthBar->maxHealth = static_cast<float>(hp);
}

void DamageTaker::UpdateHealthBar() {
    if (!healthBar) return;
    // Both values are cast because integer division would turn 3 of 4 into 0; with an original
    // width of 2, 3 of 4 gives a scale of 1.5. A maximum of zero counts as an empty bar, which
    // avoids a division by zero.
    float fraction = hitpoints > 0 ? static_cast<float>(currentHitpoints) / static_cast<float>(hitpoints) : 0.0f;
    healthBar->SetLocalScale({originHealthBarWidth * fraction, healthBar->localScale().y, 0});
}

// Expects `die` to be set already, as TakeDamage does; it does not set the flag itself.
void DamageTaker::Die() {
    EventManager::TriggerEvent(EventNames::UnitKilled, &gameObject());
    StartRoutine(DeathSequence());
}

engine::Routine DamageTaker::DeathSequence() {
    if (dieSfx && CombatSeams::audioManager) CombatSeams::audioManager->PlayDie(*dieSfx);

    engine::GameObject& unit = gameObject();
    for (auto& c : unit.GetComponentsInChildren<engine::Collider2D>(true))
        if (c) c->SetEnabled(false);
    if (auto ai = unit.GetComponent<AiBehavior>()) ai->SetEnabled(false);
    if (auto agent = unit.GetComponent<NavAgent>()) agent->SetEnabled(false);
    // Goes off with the other two, so that a stun running out during the death cannot switch
    // AiBehavior and NavAgent back on.
    if (auto effects = unit.GetComponent<EffectControl>()) effects->SetEnabled(false);

    engine::Ref<engine::Animator> animator = unit.GetComponentInChildren<engine::Animator>();
    engine::Ref<ICombatHero> heroView = unit.GetComponent<ICombatHero>();
    if (heroView) _armature = heroView->armature();

    if (_armature) {
        // The skeleton and animator waits run one after the other: 1 s of skeleton and a 0.5 s
        // clip hold back the destruction by 1.5 s.
        float duration = _armature->animation().Play("death", 1).duration;
        co_await engine::Seconds(duration);
        engine::Log::Info("die");
    }
    if (animator && animator->hasController()) {
        if (const engine::AnimationClip* clip = animator->GetClip("Die")) {
            float length = clip->length;
            animator->SetTrigger("die");
            co_await engine::Seconds(length);
        }
    }
    if (heroView) heroView->DisposeController();
    engine::Destroy(gameObject());
}

}  // namespace game
