/*
 * Hands converted model arrays to a new engine mesh in a fixed order: vertex data, indices,
 * sub-mesh ranges, optional tangents, then bounds.
 */
#include "scene/readers/ModelMeshBuilder.h"

namespace km {

std::unique_ptr<Mesh> ModelMeshBuilder::Build(std::string name, std::span<const Vector3> vertices,
                                              std::span<const Vector3> normals, std::span<const Vector2> uvs,
                                              std::span<const int32_t> indices, std::span<const Range> subMeshes,
                                              std::span<const Vector4> tangents)
{
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(std::move(name));
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    // The indices are never negative, so their bits are the unsigned values.
    mesh->SetIndexBufferData(
        std::span<const uint32_t>(reinterpret_cast<const uint32_t*>(indices.data()), indices.size()));
    mesh->SetSubMeshCount(static_cast<int32_t>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i)
    {
        const Range& range = subMeshes[i];
        // Counted in 64 bits so that neither tripling the triangles nor adding the start can wrap
        // before the range test. A range starting at 6 with 2 triangles needs 6 + 6 = 12 indices;
        // with only 11 it becomes the empty sub-mesh.
        const int64_t count = 3 * static_cast<int64_t>(range.PrimitiveCount);
        SubMesh subMesh{0, 0};
        if (range.StartIndex >= 0 && count >= 0 &&
            range.StartIndex + count <= static_cast<int64_t>(indices.size()))
            subMesh = {range.StartIndex, static_cast<int32_t>(count)};
        mesh->SetSubMesh(static_cast<int32_t>(i), subMesh);
    }
    if (!tangents.empty())
        mesh->SetTangents(tangents);
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace km
