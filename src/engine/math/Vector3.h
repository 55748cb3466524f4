/*
 * Defines the three-component float type that the physics code uses for positions, directions and
 * normals. Cheap operations are inline and mostly constexpr, and the longer ones are built from
 * them. Methods return new values except Set, Normalize and the compound assignments, which write
 * to the object. Conversions to and from Vector2 have to be spelled out, because they drop or
 * invent a z.
 */
#pragma once

#include "engine/math/Vector2.h"

#include <cmath>

namespace km {

// A 3D vector or point of floats. Left-handed: X right, Y up, Z forward.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit, so that a 2D value does not silently turn into a point at z = 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Index 0 is x, 1 is y and every other value reaches z, without a range check.
    float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

    // Discards z; converting (1, 2, 3) to 2D and back yields (1, 2, 0).
    constexpr explicit operator Vector2() const { return {x, y}; }

    // Enough for comparing lengths without a root, provided the limit is squared too, as
    // ClampMagnitude does.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    // Clamps `t` to 0..1 and so stays between the end points; LerpUnclamped extrapolates, giving b
    // + (b - a) for t = 2.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    // Takes a normal of any length because it divides by the squared length; a normal close to
    // zero yields zero.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    // What Project leaves over: the two results add up to `vector`. With a normal close to zero
    // the vector comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // Unsigned angle in degrees between two vectors.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees from `from` to `to`, signed by the turn about `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not tested, so code such as normalized() and MoveTowards checks the length
    // before dividing.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    // Approximate equality: the points are closer than 1e-5.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Negates the tolerant ==, so points nearer than 1e-5 are not different, while a NaN component
    // makes a vector differ even from itself.
    bool operator!=(const Vector3& o) const { return !(*this == o); }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

} // namespace km
