#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/GpuResource.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace km {

enum class IndexFormat
{
    UInt16,
    UInt32,
};

// A range of the index buffer drawn as triangles.
struct SubMesh
{
    int32_t indexStart = 0;
    int32_t indexCount = 0;
    bool operator==(const SubMesh&) const = default;
};

// The separately uploaded parts of a mesh.
enum class MeshStream
{
    Positions,
    Normals,
    Tangents,
    Uvs,
    Indices,
};
constexpr int32_t MeshStreamCount = 5;

// Triangles on the CPU: positions, normals, 4D tangents, one UV channel and
// sub-meshes over one index buffer of 16- or 32-bit indices. The device
// uploads what changed when the mesh is next drawn.
class Mesh final : public GpuResource
{
public:
    Mesh() = default;
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    // Changing the vertex count drops other streams of another length at draw time.
    void SetVertices(std::span<const Vector3> vertices);
    // Normals, tangents and UVs must be empty or one per vertex when drawn.
    void SetNormals(std::span<const Vector3> normals);
    void SetTangents(std::span<const Vector4> tangents);
    void SetUVs(std::span<const Vector2> uv);

    IndexFormat indexFormat() const { return indexFormat_; }
    // Changing the format keeps the indices (they must fit 16 bits to go down).
    void SetIndexFormat(IndexFormat format);
    int32_t subMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    // Adds empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int32_t count);
    const SubMesh& GetSubMesh(int32_t index) const;
    // The triangles of one sub-mesh (3 indices each); each index must name a
    // vertex and fit the index format; throws std::invalid_argument otherwise.
    void SetTriangles(std::span<const int32_t> triangles, int32_t subMesh, bool calculateBounds = true);
    std::vector<int32_t> GetTriangles(int32_t subMesh) const;

    // Raw index data copied as it is, for meshes built on worker threads; the
    // ranges are set with SetSubMesh. Debug builds check the largest index.
    void SetIndexBufferData(std::span<const uint16_t> indices);
    void SetIndexBufferData(std::span<const uint32_t> indices);
    void SetSubMesh(int32_t index, const SubMesh& subMesh);
    const std::vector<uint16_t>& indices16() const { return indices16_; }
    const std::vector<uint32_t>& indices32() const { return indices32_; }
    int32_t indexCount() const;

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();

    // Empties the mesh; `keepVertexLayout` keeps the index format.
    void Clear(bool keepVertexLayout = true);

    // Grows with every change of the stream, so that a device uploads only
    // the streams that changed (the UVs of an animated batch, say).
    uint32_t streamVersion(MeshStream stream) const { return streamVersions_[static_cast<size_t>(stream)]; }

private:
    void Changed(MeshStream stream);
    uint32_t IndexAt(size_t i) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    std::vector<uint16_t> indices16_;
    std::vector<uint32_t> indices32_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::array<uint32_t, MeshStreamCount> streamVersions_{1, 1, 1, 1, 1};
};

} // namespace km
