#pragma once

#include <memory>

namespace km {

class Mesh;

// Simple meshes with normals, tangents and UVs, front faces outward.
class Primitives
{
public:
    // A 1 x 1 x 1 cube centred on the origin; each face its own four vertices.
    static std::shared_ptr<Mesh> Cube();
    // A 1 x 1 square in the XY plane centred on the origin, facing -Z.
    static std::shared_ptr<Mesh> Quad();
    // An upright cylinder 2 tall and 1 across, centred on the origin, capped.
    static std::shared_ptr<Mesh> Cylinder();
};

} // namespace km
