#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>

namespace km {

// A 4x4 float matrix for column vectors (p' = M * p), stored column by
// column as OpenGL expects.
struct Matrix4x4
{
    // values[column * 4 + row]
    std::array<float, 16> values{};

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();
    static Matrix4x4 Translate(const Vector3& translation);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Translation, rotation and scale: scales first, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);
    // Left-handed perspective projection (camera looks down +Z) into OpenGL clip space.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& operator()(int row, int column) { return values[static_cast<size_t>(column * 4 + row)]; }
    float operator()(int row, int column) const { return values[static_cast<size_t>(column * 4 + row)]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& v);
    void SetRow(int row, const Vector4& v);

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;

    // Transforms a point with the projective divide.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Transforms a point by the affine part only (no divide).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Transforms a direction (ignores translation).
    Vector3 MultiplyVector(const Vector3& vector) const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    bool operator==(const Matrix4x4& o) const { return values == o.values; }
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

} // namespace km
