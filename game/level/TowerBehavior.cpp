/*
 * Holds at most one target, taken from the trigger calls, and fires at it whenever the reload
 * countdown has run out. Update drives the firing, while the trigger calls only set or clear
 * `firstEnemy`.
 */
#include "game/level/TowerBehavior.h"

#include <cmath>
#include <numbers>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/Tags.h"

namespace game {

void TowerBehavior::Describe(engine::Fields& f) {
    f("towerDamage", towerDamage);
    f("cost", cost);
    f("projectileTemplate", projectileTemplate);
    f("fireSpawnRate", fireSpawnRate);
    f("leadingProjectileOffset", leadingProjectileOffset);
    f("projectileSpeed", projectileSpeed);
}

// The described rate doubles as the reload time, so it is saved before Update starts counting it
// down.
void TowerBehavior::OnStart() { fireSpawnRateReset = fireSpawnRate; }

void TowerBehavior::Consider(engine::Collider2D& other) {
    if (firstEnemy || !other.isTrigger || !other.gameObject().CompareTag(TagNames::Enemy)) return;
    firstEnemy = &other;
}

void TowerBehavior::OnTriggerExit2D(engine::Collider2D&) { firstEnemy = nullptr; }

void TowerBehavior::Update() {
    Fire();
    fireSpawnRate -= engine::Time::deltaTime();
}

void TowerBehavior::Fire() {
    if (fireSpawnRate >= 0 || !firstEnemy) return;
    // Set, not added to, so a long wait gives one shot and no burst to catch up.
    fireSpawnRate = fireSpawnRateReset;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 target = firstEnemy->transform().position();
    // A target 3 right and 3 up lies at 45 degrees; with the default lead of 15 the turret turns
    // to 60. The turn must come before the push, which follows the turret's right.
    const float degrees = std::atan2(target.y - own.y, target.x - own.x) * 180 / std::numbers::pi_v<float>;
    transform().SetEulerAngles({0, 0, degrees + static_cast<float>(leadingProjectileOffset)});
    if (!projectileTemplate) return;
    engine::GameObject& shot = engine::Instantiate(*projectileTemplate, own, engine::Quat{});
    if (auto body = shot.GetComponent<engine::Rigidbody2D>())
        body->AddForce(transform().right().xy() * projectileSpeed);
    engine::Destroy(shot, ProjectileLifetime);
}

}  // namespace game
