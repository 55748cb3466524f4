#pragma once

#include <memory>

namespace km {

class Mesh;
class SceneObject;
class Transform;

// The built-in resource "RotateArrow": the curved arrow that lies under the
// automap's pivot beacon and shows that the map turns about it. An instance
// is an object "RotateArrow" with one child "CurvedArrow" that carries the
// arrow's mesh and a mesh renderer (no material and no collider: the user
// of the instance gives both).
class RotateArrowResource
{
public:
    static constexpr const char* resourceName = "RotateArrow";

    static SceneObject* Instantiate(Transform* parent);
    // A quarter ring with an arrow head at its end, flat in the x-z plane,
    // its top and bottom faces both drawn (shared by every instance).
    static const std::shared_ptr<Mesh>& CurvedArrowMesh();
};

} // namespace km
