#pragma once
// A turret: the first "Enemy" trigger collider to enter or stay in its trigger becomes its
// target, and any collider leaving clears it (another enemy still inside is taken on its next
// stay). The reload countdown runs with or without a target, so after a long wait the first
// shot comes at once. A shot turns the turret towards the target plus the lead angle and
// pushes a copy of the projectile along the turret's right; the copy goes a second later.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

class TowerBehavior final : public engine::Component, public engine::TriggerReceiver {
   public:
    static constexpr float ProjectileLifetime = 1;  // seconds

    float towerDamage = 1;  // kept; nothing reads it
    int cost = 0;
    engine::Ref<engine::GameObject> projectileTemplate;  // with a Rigidbody2D
    float fireSpawnRate = 0;                             // seconds to the next shot, counting down
    int leadingProjectileOffset = 15;                    // degrees
    float projectileSpeed = 2500;                        // the push's strength
    float fireSpawnRateReset = 0;                        // the reload time
    engine::Ref<engine::Collider2D> firstEnemy;

    int getCost() const { return cost; }

    void Describe(engine::Fields& f) override;
    void OnStart() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { Consider(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Consider(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override;

   private:
    void Consider(engine::Collider2D& other);
    void Fire();
};

}  // namespace game
