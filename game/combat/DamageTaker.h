#pragma once
// Hit points of a unit, hero or monster, and the sequence that runs when it dies. Every damage
// and every heal of the game goes through TakeDamage: a positive value hurts, zero or less heals.
//
// Sides are told apart by tag: monsters carry "Defender" (damage numbers, kill reward, no
// OnDie); heroes carry "Enemy" (OnDie, which brings the hero back elsewhere).
//
// Dying: "UnitKilled" is raised, colliders and behaviour go off, the skeleton plays "death"
// and/or the animator's "Die" clip runs, then the object is destroyed; "UnitDie" is raised when
// the object goes, killed or not.
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/combat/HealthBar.h"

namespace game {

class DamageTaker final : public engine::Component {
   public:
    engine::Event<DamageTaker> OnHit;  // start of every damaging hit
    engine::Event<DamageTaker> OnDie;  // after a lethal hit on a unit that is not a "Defender"
    int expForHit = 1;
    int hitpoints = 1;
    int coinsReward = 850;
    std::string itemReward;
    int currentHitpoints = 0;
    float damageDisplayTime = 0.2f;
    engine::Ref<engine::Transform> healthBar;  // simple bar: horizontal scale follows the hit points
    bool isTrigger = false;                    // surviving hits send "OnDamage" to the object
    engine::Ref<engine::AudioClip> dieSfx;
    engine::Ref<engine::SpriteRenderer> sprite;
    bool flashInProgress = false;
    float originHealthBarWidth = 0;
    engine::Ref<HealthBar> _healthBar;
    bool die = false;
    engine::Ref<engine::ArmatureComponent> _armature;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void TakeDamage(int damage);
    bool NeedHeal() const { return currentHitpoints < hitpoints; }
    void SetCurrentHp(int current);
    void SetMaxHp(int hp);
    void UpdateHealthBar();
    void Die();

   private:
    void UpdateBars(int damage);
    engine::Routine DeathSequence();
};

}  // namespace game
