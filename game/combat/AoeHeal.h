#pragma once
// A healer's aura: every cooldown, every wounded unit with an allowed tag inside the circle
// is healed by healAmount (the cooldown restarts whether or not anyone needed it). The circle
// collider only gives the radius, scaled by the feature's own horizontal scale; a unit turned
// to face left has that scale negative, and the aura keeps its size.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/AiFeature.h"
#include "game/foundation/TagList.h"

namespace game {

class AoeHeal final : public AiFeature {
   public:
    int healAmount = 1;
    engine::Ref<engine::CircleCollider2D> radius;  // for its radius only; off once started
    float cooldown = 3;
    engine::Ref<engine::GameObject> healVisual;
    float healVisualDuration = 1;
    TagList tags;
    float cooldownCounter = 0;
    engine::Ref<engine::Animator> anim;

    void Describe(engine::Fields& f) override;
    void OnStart() override;
    void FixedUpdate() override;
    // Whether anyone was healed.
    bool Heal();
    // The aura's radius in world units now.
    float Radius() const;
};

}  // namespace game
