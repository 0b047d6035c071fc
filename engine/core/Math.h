/*
 * Provides the vector, rotation and colour arithmetic, mostly inline and constexpr, with the
 * longer quaternion formulas only declared. Operations return new values; only the compound
 * assignments change their object. The == operators compare floats exactly, so computed results
 * are better compared with Approximately, component by component.
 */
#pragma once
// Small value types of the 2D engine: vectors, rotations (as quaternions built from Euler
// degrees, applied Z then X then Y), colours. Plain aggregates, cheap to copy.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances; compare it with a squared radius.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // Too short a vector has no reliable direction and could divide by zero, so the result is
        // the zero vector. Callers can't count on length 1.
        return l > 1e-5f ? *this / l : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        Vec2 d = to - from;
        float l = d.Length();
        // Landing on the target exactly prevents overshoot and jitter around it. From (0, 0) to
        // (3, 4) the length is 5, so a step of 2 gives (1.2, 1.6) and a step of 5 or more gives
        // (3, 4). The zero test keeps the division below valid even for a negative step.
        if (l <= maxStep || l == 0) return to;
        return from + d / l * maxStep;
    }
    // t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance beyond b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's 2D/3D mix
    // Explicit, unlike the conversion from Vec2, because it drops z.
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this / l : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // Multiplies component by component; this is not a dot product.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Quat {
    // The default is the identity, a rotation that changes nothing.
    float x = 0, y = 0, z = 0, w = 1;
    // Compares components, so q and its negation differ here although they rotate alike.
    constexpr bool operator==(const Quat&) const = default;

    static Quat AngleAxis(float degrees, Vec3 axis);
    // Euler degrees applied about Z, then X, then Y.
    static Quat Euler(Vec3 degrees);
    // Each angle comes back from 0 up to but not including 360. The angles give the same rotation,
    // but need not be the ones put in: Euler(100, 0, 0) reads back as about (80, 180, 180).
    Vec3 EulerAngles() const;
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    // Flipping the vector part inverts only a unit quaternion, as there is no division by the
    // squared length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

// Starts as opaque white; nothing here clamps the channels.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// NaN fails both comparisons and passes through unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Nearest integer, halves to even, like the engine's rounding of floats.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The tolerance grows with the larger magnitude: about 0.001 at 1000. Below a magnitude of about
// 0.95 a fixed floor near 9.5e-7 takes over, so tiny values can still match zero.
inline bool Approximately(float a, float b) {
    float m = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * m, 1.1920929e-7f * 8);
}

}  // namespace engine
