/*
 * Integrates one fixed step: force and gravity change the velocity first, drag then cuts it, and
 * the object moves by the result.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Rigidbody2D::Describe(Fields& f) {
    f("mass", mass);
    f("drag", drag);
    f("gravityScale", gravityScale);
    f("velocity", velocity);
}

void Rigidbody2D::FixedUpdate() {
    const float step = Time::deltaTime();
    const float m = mass > 0 ? mass : 1.0f;
    velocity = velocity + (force_ * (1.0f / m) + Gravity * gravityScale) * step;
    force_ = {};
    // With drag 2 and a step of 0.02 the factor is 0.96; the floor at zero keeps heavy drag from
    // reversing the motion.
    if (drag > 0) velocity = velocity * std::max(0.0f, 1.0f - drag * step);
    if (velocity.x == 0 && velocity.y == 0) return;
    Vec3 p = transform().position();
    transform().SetPosition({p.x + velocity.x * step, p.y + velocity.y * step, p.z});
}

}  // namespace engine
