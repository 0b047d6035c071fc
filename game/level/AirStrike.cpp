/*
 * Runs the strike as two states driven by click events. While waiting, a click either destroys the
 * object or places it, which switches the state and starts the damage routine; after that both
 * click handlers do nothing. OnDestroy decides from the state alone whether to report a cancel, so
 * giving up needs no more than a destroy.
 */
#include "game/level/AirStrike.h"

#include "engine/camera/Camera.h"
#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/CombatVisuals.h"
#include "game/combat/DamageTaker.h"
#include "game/foundation/EventManager.h"

namespace game {

void AirStrike::Describe(engine::Fields& f) {
    f("delaysBeforeDamage", delaysBeforeDamage);
    f("damage", damage);
    f("radius", radius);
    f("effectTemplate", effectTemplate);
    f("effectDuration", effectDuration);
    f("sfx", sfx);
    f("myState", myState);
}

void AirStrike::OnEnable() {
    // Each pair of event and method here needs its match in OnDisable, or the listener outlives
    // the enabled time.
    EventManager::StartListening(EventNames::UserClick, this, &AirStrike::UserClick);
    EventManager::StartListening(EventNames::UserUiClick, this, &AirStrike::UserUiClick);
}

void AirStrike::OnDisable() {
    EventManager::StopListening(EventNames::UserClick, this, &AirStrike::UserClick);
    EventManager::StopListening(EventNames::UserUiClick, this, &AirStrike::UserUiClick);
}

void AirStrike::OnDestroy() {
    if (myState == MyState::WaitForClick) EventManager::TriggerEvent(EventNames::ActionCancel, &gameObject());
}

void AirStrike::UserUiClick(EventObject, const std::string*) {
    if (myState == MyState::WaitForClick) engine::Destroy(gameObject());
}

void AirStrike::UserClick(EventObject obj, const std::string*) {
    if (myState != MyState::WaitForClick) return;
    // A click with no object counts as a click on the map.
    if (obj && obj->CompareTag(TagNames::Tower)) {
        engine::Destroy(gameObject());
        return;
    }
    // Without a main camera the strike stays at its current position.
    engine::Vec3 at = transform().position();
    if (const engine::Camera* camera = engine::Camera::main())
        at = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    // Drops the depth that came with the projected point, keeping the strike on the z = 0 plane.
    at.z = 0;
    transform().SetPosition(at);
    visuals::ShowAt(effectTemplate, scene(), at, engine::Quat{}, effectDuration);
    // Placed before the raise: nothing said from here on may cancel it.
    myState = MyState::WaitForFX;
    EventManager::TriggerEvent(EventNames::ActionStart, &gameObject());
    StartRoutine(DamageSequence());
}

engine::Routine AirStrike::DamageSequence() {
    // The waits add up: {0.5, 0.3} hits at about 0.5 and 0.8 seconds. An empty list destroys the
    // strike without a hit.
    for (const float delay : delaysBeforeDamage) {
        co_await engine::Seconds(delay);
        HitOnce();
    }
    engine::Destroy(gameObject());
}

void AirStrike::HitOnce() {
    // Once per collider: a unit with two bodies in the circle takes the damage twice.
    for (const auto& col : engine::Physics2D::OverlapCircleAll(transform().position().xy(), radius)) {
        if (!col) continue;
        engine::GameObject& go = col->gameObject();
        if (!go.CompareTag(TagNames::Enemy) && !go.CompareTag(TagNames::FlyingEnemy)) continue;
        if (auto taker = go.GetComponent<DamageTaker>()) taker->TakeDamage(damage);
    }
    // Plays once per hit, even when the circle held no enemy.
    visuals::PlaySound(sfx);
}

}  // namespace game
