#pragma once

#include "engine/math/Vector3.h"

namespace km {

// A rotation. Angles are in degrees; Euler rotations are applied about Z,
// then X, then Y (left-handed, Y up, Z forward), so a positive Y angle turns
// forward (Z) towards right (X).
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation that turns `from` onto `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose forward (Z) is `forward` and whose up is as near `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion Inverse(const Quaternion& rotation);
    static Quaternion Normalize(const Quaternion& rotation);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Euler angles in degrees, each in [0, 360), for the Z-X-Y order.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }
    Quaternion normalized() const { return Normalize(*this); }
    // Angle in degrees and unit axis of the rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Composition: (a * b) rotates by b first, then by a.
    Quaternion operator*(const Quaternion& o) const;
    // Rotates a vector.
    Vector3 operator*(const Vector3& v) const;

    // Equal when the rotations are the same to within about 0.1 degree of arc.
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

} // namespace km
