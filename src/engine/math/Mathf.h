/*
 * Supplies rounding to even and stateless scalar helpers for interpolation, wrapping and angles.
 * The float rounding goes through the double version, and Mathf's Round and RoundToInt build on
 * it. Clamp01 bounds the interpolation factor in the clamped helpers, while Repeat is the base for
 * PingPong and DeltaAngle, and so for LerpAngle.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace km {

// Rounds to the nearest integer value, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0). Independent of the
// floating-point rounding mode.
inline double RoundToEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    // A half goes up only from an odd lower value: 1.5 has lower 1 and becomes 2, 2.5 has lower 2
    // and stays 2. The test is against 0 because fmod of a negative odd value gives -1, as for
    // -0.5.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        result = lower + 1.0;
    // Keep the sign of values that round to zero (-0.4 -> -0).
    return result == 0.0 ? std::copysign(0.0, value) : result;
}

inline float RoundToEven(float value)
{
    // Nothing is lost on the way back: a float of 2^23 or more is already whole, and smaller whole
    // numbers fit a float exactly.
    return static_cast<float>(RoundToEven(static_cast<double>(value)));
}

// Scalar helpers on float with the game's conventions: angles in degrees,
// rounding half to even.
struct Mathf
{
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = HUGE_VALF;
    static constexpr float NegativeInfinity = -HUGE_VALF;

    static float Round(float value) { return RoundToEven(value); }
    // The rounded value must fit int32_t; converting NaN or a larger value is undefined in C++.
    // The same holds for FloorToInt and CeilToInt.
    static int32_t RoundToInt(float value) { return static_cast<int32_t>(RoundToEven(value)); }
    static float Floor(float value) { return std::floor(value); }
    static int32_t FloorToInt(float value) { return static_cast<int32_t>(std::floor(value)); }
    static float Ceil(float value) { return std::ceil(value); }
    static int32_t CeilToInt(float value) { return static_cast<int32_t>(std::ceil(value)); }

    static float Abs(float value) { return std::fabs(value); }
    static int32_t Abs(int32_t value) { return value < 0 ? -value : value; }
    // Zero counts as positive and gives 1.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

    static float Clamp(float value, float min, float max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value)
    {
        // The ends may run downwards: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75. Equal
        // ends give 0 instead of a division by zero.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float MoveTowards(float current, float target, float maxDelta)
    {
        // Returning the target itself prevents an overshoot. A negative maxDelta fails this test
        // and moves current away from the target.
        if (std::fabs(target - current) <= maxDelta)
            return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Wraps into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length)
    {
        // One full cycle is there and back, twice the length. With length 3, t = 5 gives 3 - |5 -
        // 3| = 1, and t = 7 first wraps to 1 and also gives 1.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target)
    {
        // From 350 to 10 the raw difference -340 wraps to 20. From 10 to 350 it is 340, which the
        // step below turns into -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        return delta;
    }
    // The result isn't wrapped: from 350 to 10 with t = 1 it is 370.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static bool Approximately(float a, float b)
    {
        // The tolerance scales with the larger magnitude. The Epsilon term keeps it above zero, so
        // that two zeros pass the strict comparison.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    static float Sqrt(float value) { return std::sqrt(value); }
    static float Pow(float value, float power) { return std::pow(value, power); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
};

} // namespace km
