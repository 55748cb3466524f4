#pragma once

#include "classic_data/models/KMMesh.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "scene/readers/ModelDoor.h"

#include <cstdint>
#include <vector>

namespace km {

// A classic model converted for the scene: one vertex per plane point in
// scene units, triangle indices (32-bit, three per triangle) grouped by
// texture, and the model's door planes. Built once per model id by the mesh
// reader and copied into every mesh made from it.
struct ModelData
{
    struct SubMeshData
    {
        int32_t StartIndex = 0;     // first entry in Indices
        int32_t PrimitiveCount = 0; // triangles
        int32_t TextureArchive = 0;
        int32_t TextureRecord = 0;
    };

    km::KMMesh KMMesh;
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> UVs;
    std::vector<int32_t> Indices;
    std::vector<SubMeshData> SubMeshes;
    std::vector<ModelDoor> Doors;
};

} // namespace km
