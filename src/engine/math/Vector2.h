/*
 * Supplies the two-component float value type behind 2D arithmetic. Operators and static helpers
 * return new vectors, while Set, Normalize and the compound assignments change the object in
 * place. Lengths all build on sqrMagnitude, and equality is a distance test rather than a bitwise
 * one.
 */
#pragma once

#include <cmath>

namespace km {

// A 2D vector or point of floats.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x and every other value reaches y, so an index out of range is not reported.
    float& operator[](int index) { return index == 0 ? x : y; }
    float operator[](int index) const { return index == 0 ? x : y; }

    // Skips the square root, so it suits comparing lengths: (3, 4) gives 25 here and 5 from
    // magnitude().
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { x = newX; y = newY; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    // Unsigned angle in degrees between two vectors.
    static float Angle(Vector2 from, Vector2 to);

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not tested; a finite result needs a non-zero `s`.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    // Approximate equality: the vectors are closer than 1e-5.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Follows the tolerance of ==, so (0, 0) and (0.000001, 0) do not count as different. Nearness
    // does not carry over from pair to pair, which makes these operators unfit for hashing or
    // grouping.
    bool operator!=(Vector2 o) const { return !(*this == o); }
};

// Lets the scalar stand on the left; it forwards to the member operator so both orders give the
// same result.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace km
