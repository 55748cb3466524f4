#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace km {

// Builds an engine mesh from converted model arrays: the vertices, normals,
// texture coordinates and tangents (none when empty) as they are, 32-bit
// indices, one sub-mesh per range of triangles, and bounds.
struct ModelMeshBuilder
{
    struct Range
    {
        int32_t StartIndex = 0;     // first entry of the index array
        int32_t PrimitiveCount = 0; // triangles
    };

    // A range outside the index array gives an empty sub-mesh.
    static std::unique_ptr<Mesh> Build(std::string name, std::span<const Vector3> vertices,
                                       std::span<const Vector3> normals, std::span<const Vector2> uvs,
                                       std::span<const int32_t> indices, std::span<const Range> subMeshes,
                                       std::span<const Vector4> tangents = {});
};

} // namespace km
