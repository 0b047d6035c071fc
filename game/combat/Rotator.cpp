/*
 * Adds a small local turn each frame, scaled by the frame time so the speed does not depend on
 * frame rate.
 */
#include "game/combat/Rotator.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Rotator::Describe(engine::Fields& f) { f("speed", speed); }

void Rotator::Update() {
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * engine::Quat::Euler({0, speed * engine::Time::deltaTime(), 0}));
}

}  // namespace game
