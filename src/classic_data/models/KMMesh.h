#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

// A model rebuilt for rendering: one sub-mesh per texture, each holding the
// faces that use the texture as polygons of points in model units. The
// sub-mesh array is shared by copies and never changed after it is built, so
// a mesh taken from the model reader stays valid after the reader drops the
// model. An empty mesh has every number 0 and no sub-mesh array.
struct KMMesh
{
    enum class UVGenerationMethods : int32_t
    {
        Unknown = 0,                 // texture coordinates as stored
        TriangleOnly = 1,            // a three-point face
        ModifiedMatrixGenerator = 2, // computed from the face's first three points
    };

    struct KMPoint
    {
        float X = 0;
        float Y = 0;
        float Z = 0;
        float NX = 0;
        float NY = 0;
        float NZ = 0;
        float U = 0;
        float V = 0;
    };

    struct KMPlane
    {
        std::vector<KMPoint> Points;
        UVGenerationMethods UVGenerationMethod = UVGenerationMethods::Unknown;
    };

    struct KMSubMesh
    {
        int32_t TextureArchive = 0;
        int32_t TextureRecord = 0;
        int32_t TotalTriangles = 0;
        std::vector<KMPlane> Planes;
    };

    int32_t ObjectId = 0;
    float Radius = 0;
    KMPoint Size;
    KMPoint Centre;
    int32_t TotalVertices = 0;
    int32_t TotalTriangles = 0;
    std::shared_ptr<const std::vector<KMSubMesh>> SubMeshes;
};

} // namespace km
