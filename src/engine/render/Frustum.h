#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <array>

namespace km {

// The six planes of a view volume, taken from a view-projection matrix into
// OpenGL clip space; each plane's normal points inwards.
class Frustum
{
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane (a box near a
    // corner may pass though it is outside: that costs a draw, never a hole).
    bool Intersects(const Bounds& bounds) const;
    bool Contains(const Vector3& point) const;

private:
    std::array<Vector4, 6> planes_{};
};

} // namespace km
