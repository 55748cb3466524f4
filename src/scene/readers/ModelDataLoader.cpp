/*
 * Turns a classic mesh record into flat vertex and index arrays in two passes over its planes.
 * Load first counts points and triangles so that the arrays get their final size at once, then
 * walks the same planes in the same order to fill them, with one running vertex number and one
 * running index shared by all sub-meshes. Each sub-mesh's texture gives the divisor for its
 * texture coordinates and decides whether its planes also become door records. The set of textures
 * already warned about is the only state that changes between loads.
 */
#include "scene/readers/ModelDataLoader.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace km {

ModelDataLoader::ModelDataLoader(TextureSizeLookup textureSize) : textureSize(std::move(textureSize)) {}

DoorTypes ModelDataLoader::GetDoorType(int32_t textureArchive, int32_t textureRecord)
{
    // Door textures are told apart by the archive modulo 100, except for the
    // low archives, 156 and the dungeon door archive 331.
    const bool whole = textureArchive == 331 || textureArchive < 101 || textureArchive == 156;
    // 174 becomes 74 and is a building door, while 156 taken whole matches no case and gives None,
    // where its remainder 56 would have made it a dungeon entrance.
    switch (whole ? textureArchive : textureArchive % 100)
    {
    case 74:
        return DoorTypes::Building;
    case 56:
        return DoorTypes::DungeonEntrance;
    case 95:
        return DoorTypes::DungeonExit;
    case 331:
        return textureRecord > 0 ? DoorTypes::DungeonEntrance : DoorTypes::None;
    default:
        return DoorTypes::None;
    }
}

Vector2 ModelDataLoader::TextureSizeOf(int32_t archive, int32_t record)
{
    const Vector2 size = textureSize ? textureSize(archive, record) : Vector2();
    // A NaN, infinite, zero or negative side fails this test, so callers get either two usable
    // divisors or (0, 0).
    if (size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y))
        return size;
    // The record goes in as unsigned so that a negative one cannot spread its sign bits over the
    // archive half.
    const int64_t key = (static_cast<int64_t>(archive) << 32) | static_cast<uint32_t>(record);
    if (warnedTextures.insert(key).second)
        Log::Warning(fmt::format("MeshReader: texture {0} record {1} has no size; its texture coordinates are (0, 0).",
                                 archive, record));
    return {};
}

ModelData ModelDataLoader::Load(const KMMesh& mesh, float scale)
{
    ModelData data;
    data.KMMesh = mesh;
    if (!mesh.SubMeshes)
        return data;
    const std::vector<KMMesh::KMSubMesh>& subMeshes = *mesh.SubMeshes;

    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const KMMesh::KMSubMesh& subMesh : subMeshes)
        for (const KMMesh::KMPlane& plane : subMesh.Planes)
        {
            vertexCount += plane.Points.size();
            // A fan over n points has n - 2 triangles, so 5 points add 9 indices; without the test
            // the unsigned subtraction would wrap for planes of 0 or 1 points.
            if (plane.Points.size() >= 3)
                indexCount += 3 * (plane.Points.size() - 2);
        }
    data.Vertices.resize(vertexCount);
    data.Normals.resize(vertexCount);
    data.UVs.resize(vertexCount);
    data.Indices.resize(indexCount);
    data.SubMeshes.resize(subMeshes.size());

    auto toVertex = [scale](const KMMesh::KMPoint& p) { return Vector3(p.X * scale, -p.Y * scale, p.Z * scale); };

    int32_t vertex = 0;
    size_t index = 0;
    for (size_t s = 0; s < subMeshes.size(); ++s)
    {
        const KMMesh::KMSubMesh& subMesh = subMeshes[s];
        const Vector2 size = TextureSizeOf(subMesh.TextureArchive, subMesh.TextureRecord);
        const bool hasSize = size.x > 0.0f;
        const DoorTypes doorType = GetDoorType(subMesh.TextureArchive, subMesh.TextureRecord);
        int32_t doorIndex = 0;

        ModelData::SubMeshData& out = data.SubMeshes[s];
        out.StartIndex = static_cast<int32_t>(index);
        out.TextureArchive = subMesh.TextureArchive;
        out.TextureRecord = subMesh.TextureRecord;

        for (const KMMesh::KMPlane& plane : subMesh.Planes)
        {
            const std::vector<KMMesh::KMPoint>& points = plane.Points;
            if (doorType != DoorTypes::None && points.size() >= 3)
            {
                ModelDoor door;
                door.Index = doorIndex++;
                door.Type = doorType;
                door.Vert0 = toVertex(points[0]);
                door.Vert1 = toVertex(points[1]);
                door.Vert2 = toVertex(points[2]);
                // This is the facing of the triangle 0, 2, 1, the same order the index loop below
                // writes for the plane's first triangle.
                door.Normal = Vector3::Cross(door.Vert0 - door.Vert2, door.Vert0 - door.Vert1).normalized();
                data.Doors.push_back(door);
            }

            const int32_t base = vertex;
            for (const KMMesh::KMPoint& p : points)
            {
                const auto v = static_cast<size_t>(vertex++);
                data.Vertices[v] = toVertex(p);
                data.Normals[v] = Vector3(p.NX, -p.NY, p.NZ).normalized();
                data.UVs[v] = hasSize ? Vector2(p.U / size.x, -p.V / size.y) : Vector2();
            }
            for (int32_t k = 0; k + 2 < static_cast<int32_t>(points.size()); ++k)
            {
                // Flipping y mirrors the model and so reverses its winding; naming k + 2 before k
                // + 1 turns it back. Four points from base 10 give (10, 12, 11) and (10, 13, 12).
                data.Indices[index++] = base;
                data.Indices[index++] = base + k + 2;
                data.Indices[index++] = base + k + 1;
            }
        }
        out.PrimitiveCount = static_cast<int32_t>((index - static_cast<size_t>(out.StartIndex)) / 3);
    }
    return data;
}

} // namespace km
