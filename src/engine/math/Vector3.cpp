/*
 * Implements the longer Vector3 operations on top of the inline operators, Dot and the magnitude
 * functions. Methods that divide by a length first handle the degenerate case, returning a defined
 * value instead of dividing by zero.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace km {

Vector3 Vector3::normalized() const
{
    const float length = magnitude();
    // Vectors no longer than 1e-5 become exactly zero, which callers can test to learn that there
    // was no direction.
    return length > 1e-5f ? *this / length : zero();
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b)
{
    // The order of operands sets the sign: right × up gives (0, 0, 1), forward, and up × right
    // gives back.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance)
{
    const Vector3 delta = target - current;
    const float distance = delta.magnitude();
    // The second test matters for a negative `maxDistance`, which moves away from the target: with
    // both points equal it prevents 0 / 0.
    if (distance <= maxDistance || distance == 0.0f)
        return target;
    return current + delta / distance * maxDistance;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal)
{
    const float squared = onNormal.sqrMagnitude();
    if (squared < 1e-15f)
        return zero();
    return onNormal * (Dot(vector, onNormal) / squared);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal)
{
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal)
{
    // Expects a unit normal. Direction (1, -1, 0) on normal (0, 1, 0) has dot -1 and becomes (1,
    // 1, 0).
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength)
{
    const float squared = vector.sqrMagnitude();
    // Comparing squares leaves the root to vectors that are too long: (3, 4, 0) limited to 2
    // passes 25 > 4 and becomes (1.2, 1.6, 0).
    if (squared > maxLength * maxLength)
        return vector / std::sqrt(squared) * maxLength;
    return vector;
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient slightly beyond 1, where acos would return NaN, hence the
    // clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    const float angle = Angle(from, to);
    // Turning from right to up gives +90 about forward and -90 about back. When the cross product
    // has no part along `axis` the angle stays positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

} // namespace km
