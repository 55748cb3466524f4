/*
 * Creates, blends and applies rotations held as quaternions, and converts them to and from Euler
 * angles and axis-angle form. Angles come in and go out in degrees, with radians used inside. Most
 * results pass through Normalize, which also turns a near-zero quaternion into the identity.
 * RotateTowards measures with Angle and then steps with Slerp, which hands nearly equal rotations
 * to Lerp.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace km {

namespace {

float WrapDegrees(float degrees)
{
    // fmod keeps the sign of its input, so -450 becomes -90 and needs the added turn to reach 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // fmod of a tiny negative value plus 360 can round to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // Z first, then X, then Y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f)
        return identity();
    // A quaternion holds the sine and cosine of half the turn: 90 degrees about Y gives about (0,
    // 0.707, 0, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f)
        return identity();
    if (d <= -1.0f + 1e-6f)
    {
        // Opposite: turn half way round any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // When `from` lies along X its cross product with right vanishes, so up serves instead.
        if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // For a turn by angle A these parts have the lengths sin A and 1 + cos A, which are sin(A/2)
    // and cos(A/2) times a common factor 2 cos(A/2). Normalizing removes it. For opposite vectors
    // that factor is zero, which is why they are handled above.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f)
        return identity();
    Vector3 r = Vector3::Cross(up, f);
    // Here up is parallel to forward or zero, so it can't fix the roll; the shortest turn from Z
    // is used.
    if (r.sqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::forward(), f);
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, four times one quaternion component, so the branches choose a
    // component well away from zero. A positive trace means w is above 0.5; otherwise the largest
    // diagonal element marks the largest of x, y and z. The identity has trace 3, hence s = 4 and
    // w = 1.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    const float squared = Dot(q, q);
    if (squared == 0.0f)
        return identity();
    // Dividing by the squared length makes this a true inverse for quaternions that aren't of unit
    // length too.
    return {-q.x / squared, -q.y / squared, -q.z / squared, q.w / squared};
}

Quaternion Quaternion::Normalize(const Quaternion& q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-12f)
        return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation. Flipping b when the dot product is negative blends along the
    // shorter way.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                      a.w + (b.w * sign - a.w) * t});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Mathf::Clamp01(t);
    float cosine = Dot(a, b);
    Quaternion end = b;
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sinAngle approaches zero and the weights below lose precision, so
    // a normalized linear blend takes over.
    if (cosine > 0.9995f)
        return Lerp(a, end, t);
    const float angle = std::acos(cosine);
    const float sinAngle = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    return Normalize({a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // The absolute value makes q and -q count as equal. Turns below about 0.16 degrees are
    // reported as 0.
    const float d = std::fabs(Dot(a, b));
    if (d > 0.999999f)
        return 0.0f;
    return std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The check above keeps the division away
    // from zero, and a negative limit is clamped by Slerp to t = 0, which stays at `from`.
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const
{
    const Quaternion q = Normalize(*this);
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles come from.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m01 = 2.0f * (q.x * q.y - q.z * q.w);
    const float m02 = 2.0f * (q.x * q.z + q.y * q.w);
    const float m10 = 2.0f * (q.x * q.y + q.z * q.w);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.x * q.w);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sinX) < 0.99999f)
    {
        ax = std::asin(sinX);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    else
    {
        // Looking straight up or down: Y and Z turn about the same axis, so Z is 0.
        ax = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // Only the difference of Y and Z (looking down, X = 90) or their sum (X = -90) can be
        // recovered, and Y takes it all: Euler(90, 50, 20) reads back as about (90, 30, 0).
        ay = sinX > 0.0f ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        az = 0.0f;
    }
    return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    const Quaternion q = Normalize(*this);
    const float clampedW = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // The result lies between 0 and 360; a negative w gives more than 180 degrees.
    degrees = 2.0f * std::acos(clampedW) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - clampedW * clampedW);
    // Almost no turn leaves the axis undefined, so a fixed one is given instead of dividing by
    // nearly zero.
    if (s < 1e-6f)
        axis = Vector3::right();
    else
        axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::operator*(const Quaternion& o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const
{
    // v' = v + 2w (q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    // This short form holds for unit quaternions. Nothing is normalized here, so another length
    // would distort the vector.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

} // namespace km
