#pragma once

#include "classic_data/models/KMMesh.h"
#include "engine/math/Vector2.h"
#include "scene/readers/DoorTypes.h"
#include "scene/readers/ModelData.h"

#include <cstdint>
#include <functional>
#include <unordered_set>

namespace km {

// Converts a classic model record into ModelData: every plane point becomes
// one vertex (points scaled, y flipped), every plane a fan of triangles, and
// the planes of door textures become ModelDoor records.
//
// Texture coordinates are divided by the size of their texture in texels,
// which the lookup gives for (archive, record). A texture without a size
// (a missing archive or record) gives texture coordinates (0, 0) and one
// warning for the life of the loader.
//
// Vertex numbers and index counts come from the planes themselves, so a
// record whose TotalVertices or TotalTriangles is wrong still converts
// without writing past its arrays; a plane of fewer than three points adds
// no triangle but its points still take vertex numbers.
class ModelDataLoader
{
public:
    using TextureSizeLookup = std::function<Vector2(int32_t archive, int32_t record)>;

    explicit ModelDataLoader(TextureSizeLookup textureSize);

    ModelData Load(const KMMesh& mesh, float scale);

    // The doors that the planes of a sub-mesh with this texture are.
    static DoorTypes GetDoorType(int32_t textureArchive, int32_t textureRecord);

    // Textures already warned about are warned about again.
    void ForgetWarnings() { warnedTextures.clear(); }

private:
    Vector2 TextureSizeOf(int32_t archive, int32_t record);

    TextureSizeLookup textureSize;
    std::unordered_set<int64_t> warnedTextures;
};

} // namespace km
