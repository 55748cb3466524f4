/*
 * Carries colours as floats for arithmetic and converts to and from the byte form. The operators
 * work on all four components, alpha included, and do not clamp, so results may leave 0..1 until
 * ToColor32 brings them back into range.
 */
#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector4.h"

namespace km {

// A colour of four floats, normally 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque unless stated otherwise, so a default Color is opaque black.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Bytes to floats: each component divided by 255.
    constexpr Color(const Color32& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f)
    {
    }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not pure yellow: the components are 255, 235 and 4 divided by 255.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Floats to bytes: each component clamped to 0..1, times 255, rounded
    // to nearest with halves to even.
    Color32 ToColor32() const;
    // Implicit, like the constructor from Color32, so a Color passed where bytes are expected is
    // silently rounded and loses precision.
    operator Color32() const { return ToColor32(); }

    static Color Lerp(const Color& a, const Color& b, float t);
    // The weights add up to 1, so a grey keeps its value; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // Any index other than 0, 1 or 2 gives alpha, with no range check.
    float& operator[](int index) { return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a)); }
    float operator[](int index) const { return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a)); }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white times 0.5 is a half-transparent grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }

    // Equality is whatever Vector4 defines, so both types agree on it.
    bool operator==(const Color& o) const;
    bool operator!=(const Color& o) const { return !(*this == o); }

    explicit operator Vector4() const { return {r, g, b, a}; }
};

inline constexpr Color operator*(float s, const Color& c) { return c * s; }

} // namespace km
