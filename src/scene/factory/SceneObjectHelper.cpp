#include "scene/factory/SceneObjectHelper.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// |value| with the sign of `sign`; a zero sign (either zero) counts as positive.
float WithSignOf(float value, float sign)
{
    return sign < 0.0f ? -std::fabs(value) : std::fabs(value);
}

} // namespace

Quaternion SceneObjectHelper::QuaternionFromMatrix(const Matrix4x4& m)
{
    const float m00 = m(0, 0), m11 = m(1, 1), m22 = m(2, 2);
    Quaternion q;
    q.w = std::sqrt(std::max(0.0f, 1.0f + m00 + m11 + m22)) * 0.5f;
    q.x = std::sqrt(std::max(0.0f, 1.0f + m00 - m11 - m22)) * 0.5f;
    q.y = std::sqrt(std::max(0.0f, 1.0f - m00 + m11 - m22)) * 0.5f;
    q.z = std::sqrt(std::max(0.0f, 1.0f - m00 - m11 + m22)) * 0.5f;
    q.x = WithSignOf(q.x, m(2, 1) - m(1, 2));
    q.y = WithSignOf(q.y, m(0, 2) - m(2, 0));
    q.z = WithSignOf(q.z, m(1, 0) - m(0, 1));
    return q;
}

} // namespace km
