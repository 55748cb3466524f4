/*
 * Implements the two-dimensional vector operations that need a length, an interpolation or a
 * comparison by component, with checks that keep short vectors out of the divisions.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace km {

Vector2 Vector2::normalized() const
{
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance)
{
    const Vector2 delta = target - current;
    const float distance = delta.magnitude();
    // Stops at the target without overshooting. The zero test matters for a negative maxDistance,
    // where the division below would be 0 / 0.
    if (distance <= maxDistance || distance == 0.0f)
        return target;
    return current + delta / distance * maxDistance;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

float Vector2::Angle(Vector2 from, Vector2 to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Clamping keeps rounding from pushing the cosine outside the domain of acos. The angle is
    // unsigned, from 0 to 180.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

} // namespace km
