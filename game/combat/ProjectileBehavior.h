#pragma once
// A simple piercing projectile moved by something else: it reports each "Enemy" it enters
// with the "AddDamage" message and goes once it has hit more than peirceCount of them.
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class ProjectileBehavior : public engine::Component, public engine::TriggerReceiver {
   public:
    float damage = 0;
    int peirceCount = 0;  // further hits it survives
    int hitCounter = 0;

    void Describe(engine::Fields& f) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
