#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <span>
#include <vector>

namespace km {

// Per-vertex tangents for normal mapping, from the triangles' positions and
// texture coordinates (Lengyel's method): each triangle adds its texture
// directions to its three vertices, and each vertex's sum is made
// perpendicular to its normal, with w the handedness (±1).
//
// A triangle whose texture coordinates span no area adds nothing, a
// triangle naming a vertex that does not exist is skipped, and a vertex left
// without a direction gets one perpendicular to its normal with w 1, so the
// result never holds a NaN.
struct MeshTangents
{
    static std::vector<Vector4> Solve(std::span<const Vector3> vertices, std::span<const Vector3> normals,
                                      std::span<const Vector2> uvs, std::span<const int32_t> indices);

    // A unit vector perpendicular to `normal` (the x axis for a zero normal).
    static Vector3 AnyPerpendicular(const Vector3& normal);
};

} // namespace km
