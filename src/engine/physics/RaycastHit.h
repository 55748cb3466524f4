#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

class Collider;
class Transform;

// What a ray or a sweep hit: the contact point on the surface, the surface
// normal there (facing the caster), the distance travelled along the cast
// direction, the collider and, on a mesh or terrain, the triangle.
struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    // Index of the triangle in the mesh; on a terrain 2 x (z x (columns - 1)
    // + x) for cell (x, z)'s triangle with corner (x, z), plus 1 for its
    // other triangle; -1 for the other shapes.
    int32_t triangleIndex = -1;

    // The hit collider's transform, or nullptr for an empty record.
    Transform* transform() const;
};

} // namespace km
