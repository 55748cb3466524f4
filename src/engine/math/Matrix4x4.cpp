/*
 * Builds transform and projection matrices and applies them to points, directions and other
 * matrices. Products of matrices, transposes, determinants and inverses go through glm by copying
 * the values over and back, while vectors are multiplied directly here. Elements are reached as
 * (row, column), so the builders read like written matrices although storage runs by column.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/Mathf.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <cstring>

namespace km {

namespace {

glm::mat4 ToGlm(const Matrix4x4& m)
{
    // glm also stores columns one after another, so the floats copy straight across without a
    // transpose.
    return glm::make_mat4(m.values.data());
}

Matrix4x4 FromGlm(const glm::mat4& g)
{
    Matrix4x4 m;
    std::memcpy(m.values.data(), glm::value_ptr(g), sizeof(float) * 16);
    return m;
}

} // namespace

Matrix4x4 Matrix4x4::identity()
{
    Matrix4x4 m;
    m(0, 0) = m(1, 1) = m(2, 2) = m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t)
{
    Matrix4x4 m = identity();
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation)
{
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s)
{
    Matrix4x4 m;
    // The matrix starts as all zeros, so the corner element has to be set as well or points would
    // lose their w.
    m(0, 0) = s.x;
    m(1, 1) = s.y;
    m(2, 2) = s.z;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s)
{
    // The element formulas below hold for a unit quaternion; another length would add unwanted
    // scaling. A zero quaternion becomes the identity here.
    const Quaternion q = Quaternion::Normalize(r);
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m;
    // Each column of the rotation is multiplied by one scale component, which equals rotation
    // times scale without a matrix product.
    m(0, 0) = (1.0f - 2.0f * (yy + zz)) * s.x;
    m(1, 0) = (2.0f * (xy + wz)) * s.x;
    m(2, 0) = (2.0f * (xz - wy)) * s.x;
    m(0, 1) = (2.0f * (xy - wz)) * s.y;
    m(1, 1) = (1.0f - 2.0f * (xx + zz)) * s.y;
    m(2, 1) = (2.0f * (yz + wx)) * s.y;
    m(0, 2) = (2.0f * (xz + wy)) * s.z;
    m(1, 2) = (2.0f * (yz - wx)) * s.z;
    m(2, 2) = (1.0f - 2.0f * (xx + yy)) * s.z;
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane)
{
    // The cotangent of half the vertical angle: 90 degrees gives f = 1, so at depth z the view
    // reaches from -z to z vertically.
    const float f = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    // Maps the near plane to -1 and the far plane to 1 after the divide. For planes 1 and 3 the
    // terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
    m(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    m(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Copies view z into w, so the later divide shrinks things with distance.
    m(3, 2) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    Matrix4x4 m = identity();
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = 2.0f / (farPlane - nearPlane);
    // Shifts the middle of the range to 0. With left 0 and right 10 the scale is 0.2 and the shift
    // -1, so 0 maps to -1 and 10 to 1.
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

Vector4 Matrix4x4::GetColumn(int c) const { return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)}; }
Vector4 Matrix4x4::GetRow(int r) const { return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}; }

void Matrix4x4::SetColumn(int c, const Vector4& v)
{
    for (int r = 0; r < 4; ++r)
        (*this)(r, c) = v[r];
}

void Matrix4x4::SetRow(int r, const Vector4& v)
{
    for (int c = 0; c < 4; ++c)
        (*this)(r, c) = v[c];
}

Matrix4x4 Matrix4x4::inverse() const
{
    // A singular matrix gives the zero matrix instead of a division by zero. The test is exact, so
    // a nearly singular one is still inverted, with large elements.
    if (determinant() == 0.0f)
        return zero();
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

float Matrix4x4::determinant() const { return glm::determinant(ToGlm(*this)); }

bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const
{
    const Vector4 r = *this * Vector4(p, 1.0f);
    // With w = 0 there is no finite point to divide to, so the coordinates are returned undivided.
    const float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const
{
    // Agrees with MultiplyPoint when the bottom row is 0, 0, 0, 1; under a projection the two
    // differ.
    const Matrix4x4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const
{
    // Scale still applies, so a unit direction may come back with another length.
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

// The right operand acts first on a vector: (a * b) * v is a * (b * v), up to rounding.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector4 Matrix4x4::operator*(const Vector4& v) const
{
    const Matrix4x4& m = *this;
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = m(row, 0) * v.x + m(row, 1) * v.y + m(row, 2) * v.z + m(row, 3) * v.w;
    return r;
}

} // namespace km
