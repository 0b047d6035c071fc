#pragma once
// Where combat calls into parts of the game that are built on top of it: the floating damage
// numbers and kill rewards, the sound manager, the hero's in-world view and the monster hut.
// Those classes live in later subsystems, so combat sees them only through these small
// interfaces. Each caller tests for the missing part and skips the call.
//
//   ShowDamage      sets  CombatSeams::showDamage   when it is created
//   AudioManager    sets  CombatSeams::audioManager when it is created
//   HeroView        implements ICombatHero on the hero's root object
//   DefendersSpawner implements IDefendersSpawner (PositionProvider._spawner points at it)
//   MonsterView     implements IMark (IMark.h), which regeneration clears
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class ArmatureComponent;
}

namespace game {

// The feedback service of damage numbers and kill rewards (ShowDamage).
class IDamageFeedback {
   public:
    virtual ~IDamageFeedback() = default;
    virtual void Show(engine::Vec3 position, int damage) = 0;
    virtual void ShowReward(engine::Vec3 position, int coins, const std::string& itemReward) = 0;
};

// The sound manager (AudioManager).
class ICombatAudio {
   public:
    virtual ~ICombatAudio() = default;
    virtual void PlayDie(const engine::AudioClip& clip) = 0;
    virtual void PlayAttack(const engine::AudioClip& clip) = 0;
    virtual void PlaySound(const engine::AudioClip& clip) = 0;
};

// A hero's in-world view (HeroView).
class ICombatHero {
   public:
    virtual ~ICombatHero() = default;
    // The hero's current skeleton, which plays its death.
    virtual engine::Ref<engine::ArmatureComponent> armature() const = 0;
    virtual void GetExp(int exp) = 0;
    // Disposes of the hero's controller (HeroController.Dispose) when the dying object goes.
    virtual void DisposeController() = 0;
};

// A monster hut as seen by its fighting slots (DefendersSpawner).
class IDefendersSpawner {
   public:
    virtual ~IDefendersSpawner() = default;
    // The hut's current monster is marked by the player.
    virtual bool Marked() const = 0;
    virtual bool HasDefenders() const = 0;
};

struct CombatSeams {
    static engine::Ref<IDamageFeedback> showDamage;
    static engine::Ref<ICombatAudio> audioManager;
};

}  // namespace game
