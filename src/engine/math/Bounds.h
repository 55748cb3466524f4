#pragma once

#include "engine/math/Vector3.h"

namespace km {

// An axis-aligned box given by its centre and half-size.
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // `size` is the full size of the box.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box to hold the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows every side by half the amount.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

} // namespace km
