#pragma once
// A flying item icon: one second of game time along a quadratic Bézier curve from where it
// starts to where it ends, through a control point read anew every frame, turning as it goes.
// It removes itself when it arrives.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class FlyObjectPet final : public engine::Component {
   public:
    static constexpr float TurnPerFrame = 10;  // degrees about the view axis, each frame

    engine::Vec3 StartPosition{};
    engine::Vec3 EndPosition{};
    engine::Ref<engine::Transform> CurvePosition;  // missing: a straight flight
    bool isFly = false;
    float timePosition = 0;  // 0 at the start, 1 on arrival

    // A zero start means "from where the icon stands".
    void Fly();
    engine::Vec3 Bezier(float t) const;

    void Describe(engine::Fields& f) override;
    void Update() override;
};

}  // namespace game
