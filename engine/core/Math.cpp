/*
 * Builds, combines and applies quaternion rotations and reads them back as angles, in degrees
 * outside and radians inside. Euler chains AngleAxis turns through operator*, whose right operand
 * acts first, and EulerAngles undoes that order. Rotate and EulerAngles rely on unit length.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -90 becomes 270. The last 0.0005 of a turn snaps to 0, so an error of
// -0.0001 does not read as 359.9999.
float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() for the Y*X*Z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would give NaN.
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With X near ±90 degrees, Y and Z turn about the same axis, so Z is set to 0 and Y takes
        // both: Euler(90, 30, 10) reads back as about (90, 20, 0).
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    return {NormalizeDegrees(ex * kRadToDeg), NormalizeDegrees(ey * kRadToDeg), NormalizeDegrees(ez * kRadToDeg)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    // v' = q v q^-1, expanded.
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

}  // namespace engine
