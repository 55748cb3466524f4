/*
 * Provides the four-component float type with the same conventions as Vector3: value-returning
 * operators, a tolerant equality and a normalisation that falls back to zero. All four components
 * take part equally in lengths, dot products and comparisons, so w gets no special treatment.
 */
#pragma once

#include "engine/math/Vector3.h"

#include <cmath>

namespace km {

// A 4D vector of floats (homogeneous points, shader parameters).
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Indices 0 to 2 are x, y and z; every other value reaches w.
    float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w)); }
    float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w)); }

    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide first
    // where a homogeneous point is meant.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const
    {
        const float length = magnitude();
        // Lengths of 1e-5 or less give zero, which keeps the division away from tiny divisors.
        return length > 1e-5f ? *this / length : zero();
    }
    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
    {
        // Keeps the result between `a` and `b`: t = 1.5 counts as 1 and yields `b`, up to
        // rounding.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }

    // Equal means nearer than 1e-5 in all four dimensions together, since 1e-10 is compared with
    // the squared distance.
    bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }
};

inline constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

} // namespace km
