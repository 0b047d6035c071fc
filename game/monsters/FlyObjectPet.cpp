/*
 * Flies an item icon along a curve and removes it on arrival. Fly settles the start point and sets
 * isFly; until then Update does nothing.
 */
#include "game/monsters/FlyObjectPet.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

using engine::Vec3;

void FlyObjectPet::Describe(engine::Fields& f) {
    f("StartPosition", StartPosition);
    f("EndPosition", EndPosition);
    f("CurvePosition", CurvePosition);
    f("isFly", isFly);
    f("timePosition", timePosition);
}

void FlyObjectPet::Fly() {
    isFly = true;
    if (StartPosition != Vec3{})
        transform().SetPosition(StartPosition);
    else
        StartPosition = transform().position();
}

Vec3 FlyObjectPet::Bezier(float t) const {
    // Without a control point the midpoint stands in: from 0 to 10 the control is 5, and t = 0.25
    // gives a = 1.25, b = 6.25 and the result 2.5, an even pace.
    const Vec3 control = CurvePosition ? CurvePosition->position() : Vec3::Lerp(StartPosition, EndPosition, 0.5f);
    const Vec3 a = Vec3::Lerp(StartPosition, control, t);
    const Vec3 b = Vec3::Lerp(control, EndPosition, t);
    return Vec3::Lerp(a, b, t);
}

void FlyObjectPet::Update() {
    if (!isFly) return;
    // The cap makes a long last frame land on EndPosition rather than past it.
    timePosition = std::min(1.0f, timePosition + engine::Time::deltaTime());
    transform().SetPosition(Bezier(timePosition));
    transform().SetLocalRotation(transform().localRotation() * engine::Quat::Euler({0, 0, TurnPerFrame}));
    if (timePosition >= 1) {
        isFly = false;
        engine::Destroy(gameObject());
    }
}

}  // namespace game
