#include "game/combat/AoeDamage.h"

#include <cmath>
#include <limits>

#include "engine/content/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/CombatVisuals.h"
#include "game/combat/DamageTaker.h"
#include "game/foundation/EventManager.h"

namespace game {

void AoeDamage::Describe(engine::Fields& f) {
    f("aoeDamageRate", aoeDamageRate);
    f("radius", radius);
    f("explosion", explosion);
    f("explosionDuration", explosionDuration);
    f("sfx", sfx);
    f("tags", tags);
}

void AoeDamage::OnCreate() { bullet = GetComponent<IBullet>(); }

void AoeDamage::OnEnable() { EventManager::StartListening(EventNames::SceneQuit, this, &AoeDamage::SceneQuit); }
void AoeDamage::OnDisable() { EventManager::StopListening(EventNames::SceneQuit, this, &AoeDamage::SceneQuit); }
void AoeDamage::SceneQuit(EventObject, const std::string*) { isQuitting = true; }

int AoeDamage::AreaDamage() const {
    if (!bullet) return 0;
    // Rounded up: a rate of 0.5 on 3 deals 2. Kept within an int for any configured rate.
    const double d = std::ceil(static_cast<double>(aoeDamageRate * static_cast<float>(bullet->GetDamage())));
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(d < lo ? lo : (d > hi ? hi : d));
}

void AoeDamage::OnDestroy() {
    // A world going away is quitting too, even without the quit calls.
    if (isQuitting || scene().world()->quitting()) return;
    const engine::Transform& t = transform();
    if (bullet) {
        const int damage = AreaDamage();
        // Once per matching collider: a unit with two bodies is hit twice.
        for (auto& col : engine::Physics2D::OverlapCircleAll(t.position().xy(), radius)) {
            if (!col || !tags.Allows(col->gameObject())) continue;
            if (auto taker = col->gameObject().GetComponent<DamageTaker>()) taker->TakeDamage(damage);
        }
    }
    visuals::ShowAt(explosion, scene(), t.position(), t.rotation(), explosionDuration);
    visuals::PlaySound(sfx);
}

}  // namespace game
