/*
 * Keeps triangle geometry in CPU arrays and counts changes per stream, so that a device can tell
 * which parts to upload again. The stream setters copy their input whole and end in Changed().
 * Indices live in one of two buffers, chosen by indexFormat_, and the other stays empty.
 * SetTriangles writes index data and sub-mesh range together, while SetIndexBufferData writes the
 * data alone and leaves the ranges to SetSubMesh. Vertices go in first on both paths, because
 * indices are checked against them (by an assert for raw data).
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>
#include <string>

namespace km {

// Code that edits a stream's array without coming through here leaves its version as it was, and a
// device comparing versions would keep the old data.
void Mesh::Changed(MeshStream stream)
{
    ++streamVersions_[static_cast<size_t>(stream)];
    MarkChanged();
}

// Leaves the bounds alone; RecalculateBounds(), or SetTriangles() with calculateBounds, brings
// them up to date.
void Mesh::SetVertices(std::span<const Vector3> vertices)
{
    vertices_.assign(vertices.begin(), vertices.end());
    Changed(MeshStream::Positions);
}

void Mesh::SetNormals(std::span<const Vector3> normals)
{
    normals_.assign(normals.begin(), normals.end());
    Changed(MeshStream::Normals);
}

void Mesh::SetTangents(std::span<const Vector4> tangents)
{
    tangents_.assign(tangents.begin(), tangents.end());
    Changed(MeshStream::Tangents);
}

void Mesh::SetUVs(std::span<const Vector2> uv)
{
    uv_.assign(uv.begin(), uv.end());
    Changed(MeshStream::Uvs);
}

int32_t Mesh::indexCount() const
{
    return static_cast<int32_t>(indexFormat_ == IndexFormat::UInt16 ? indices16_.size() : indices32_.size());
}

// No range check: i must be below indexCount().
uint32_t Mesh::IndexAt(size_t i) const { return indexFormat_ == IndexFormat::UInt16 ? indices16_[i] : indices32_[i]; }

void Mesh::SetIndexFormat(IndexFormat format)
{
    if (format == indexFormat_)
        return;
    if (format == IndexFormat::UInt32)
    {
        indices32_.assign(indices16_.begin(), indices16_.end());
        indices16_.clear();
    }
    else
    {
        // Checked before anything is written, so a throw leaves the mesh as it was. 65535 still
        // passes, 65536 does not.
        if (std::any_of(indices32_.begin(), indices32_.end(), [](uint32_t i) { return i > 0xFFFF; }))
            throw std::invalid_argument("Mesh '" + name() + "' has indices above 65535; they need 32 bits");
        indices16_.assign(indices32_.begin(), indices32_.end());
        indices32_.clear();
    }
    indexFormat_ = format;
    Changed(MeshStream::Indices);
}

void Mesh::SetSubMeshCount(int32_t count)
{
    // A negative count acts as 0.
    count = std::max(count, 0);
    if (count < subMeshCount())
    {
        // The indices of dropped sub-meshes go too.
        const int32_t end = count == 0 ? 0 : subMeshes_[static_cast<size_t>(count - 1)].indexStart +
                                                 subMeshes_[static_cast<size_t>(count - 1)].indexCount;
        // Cuts the buffer where the last kept range ends, which relies on the ranges lying in
        // sub-mesh order. With ranges 0+6 and 6+3, a count of 1 cuts nine indices to six.
        indices16_.resize(indexFormat_ == IndexFormat::UInt16 ? static_cast<size_t>(end) : 0);
        indices32_.resize(indexFormat_ == IndexFormat::UInt32 ? static_cast<size_t>(end) : 0);
    }
    // New entries start at the end of the buffer, already cut if it had to be, so SetTriangles can
    // insert their indices there.
    subMeshes_.resize(static_cast<size_t>(count), SubMesh{indexCount(), 0});
    Changed(MeshStream::Indices);
}

const SubMesh& Mesh::GetSubMesh(int32_t index) const
{
    if (index < 0 || index >= subMeshCount())
        throw std::out_of_range("Mesh '" + name() + "' has no sub-mesh " + std::to_string(index));
    return subMeshes_[static_cast<size_t>(index)];
}

// Replaces one sub-mesh's stretch of the shared buffer and moves the ranges behind it. The checks
// come before the first write, so a rejected list changes nothing. An empty list passes and
// empties the sub-mesh.
void Mesh::SetTriangles(std::span<const int32_t> triangles, int32_t subMesh, bool calculateBounds)
{
    if (subMesh < 0)
        throw std::out_of_range("Sub-mesh index " + std::to_string(subMesh) + " is negative");
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("Triangle list of " + std::to_string(triangles.size()) +
                                    " indices is not a whole number of triangles");
    // The format's limit applies besides the vertex count: in a mesh of 80000 vertices, index
    // 70000 is accepted with 32 bits and refused with 16.
    const int64_t limit = indexFormat_ == IndexFormat::UInt16 ? 0xFFFF : std::numeric_limits<int32_t>::max();
    for (int32_t index : triangles)
        if (index < 0 || index >= vertexCount() || index > limit)
            throw std::invalid_argument("Mesh '" + name() + "': index " + std::to_string(index) +
                                        (index > limit ? " does not fit 16 bits" : " names no vertex") + " (" +
                                        std::to_string(vertexCount()) + " vertices)");
    if (subMesh >= subMeshCount())
        SetSubMeshCount(subMesh + 1);

    // Taken only after the list has grown, since growing can move the entries and would leave the
    // reference dangling.
    SubMesh& target = subMeshes_[static_cast<size_t>(subMesh)];
    const auto count = static_cast<int32_t>(triangles.size());
    const int32_t delta = count - target.indexCount;
    auto splice = [&](auto& buffer) {
        using T = typename std::decay_t<decltype(buffer)>::value_type;
        const auto begin = buffer.begin() + target.indexStart;
        buffer.erase(begin, begin + target.indexCount);
        std::vector<T> values(triangles.size());
        std::transform(triangles.begin(), triangles.end(), values.begin(), [](int32_t i) { return static_cast<T>(i); });
        // The position is worked out afresh because erase made `begin` invalid.
        buffer.insert(buffer.begin() + target.indexStart, values.begin(), values.end());
    };
    if (indexFormat_ == IndexFormat::UInt16)
        splice(indices16_);
    else
        splice(indices32_);
    // Set after the splice, which erases by the old count.
    target.indexCount = count;
    // With ranges 0+6 and 6+3, giving the first one 9 indices makes delta 3, and the second
    // becomes 9+3.
    for (size_t i = static_cast<size_t>(subMesh) + 1; i < subMeshes_.size(); ++i)
        subMeshes_[i].indexStart += delta;
    Changed(MeshStream::Indices);
    if (calculateBounds)
        RecalculateBounds();
}

std::vector<int32_t> Mesh::GetTriangles(int32_t subMesh) const
{
    const SubMesh& range = GetSubMesh(subMesh);
    std::vector<int32_t> triangles(static_cast<size_t>(range.indexCount));
    for (size_t i = 0; i < triangles.size(); ++i)
        triangles[i] = static_cast<int32_t>(IndexAt(static_cast<size_t>(range.indexStart) + i));
    return triangles;
}

// Switches the format along with the data. The sub-mesh ranges still describe the old buffer until
// SetSubMesh() is called.
void Mesh::SetIndexBufferData(std::span<const uint16_t> indices)
{
    assert(indices.empty() || *std::max_element(indices.begin(), indices.end()) < std::max<size_t>(vertices_.size(), 1));
    indexFormat_ = IndexFormat::UInt16;
    indices16_.assign(indices.begin(), indices.end());
    indices32_.clear();
    Changed(MeshStream::Indices);
}

void Mesh::SetIndexBufferData(std::span<const uint32_t> indices)
{
    assert(indices.empty() || *std::max_element(indices.begin(), indices.end()) < std::max<size_t>(vertices_.size(), 1));
    indexFormat_ = IndexFormat::UInt32;
    indices32_.assign(indices.begin(), indices.end());
    indices16_.clear();
    Changed(MeshStream::Indices);
}

void Mesh::SetSubMesh(int32_t index, const SubMesh& subMesh)
{
    if (index < 0)
        throw std::out_of_range("Sub-mesh index " + std::to_string(index) + " is negative");
    // The range is held against the current buffer, so the index data has to be in place before
    // its ranges.
    if (subMesh.indexStart < 0 || subMesh.indexCount < 0 || subMesh.indexStart + subMesh.indexCount > indexCount())
        throw std::out_of_range("Sub-mesh range " + std::to_string(subMesh.indexStart) + " + " +
                                std::to_string(subMesh.indexCount) + " exceeds " + std::to_string(indexCount()) +
                                " indices");
    // Entries skipped by the growth get no indices: setting sub-mesh 2 on a mesh without any
    // leaves 0 and 1 empty.
    if (index >= subMeshCount())
        subMeshes_.resize(static_cast<size_t>(index) + 1);
    subMeshes_[static_cast<size_t>(index)] = subMesh;
    Changed(MeshStream::Indices);
}

void Mesh::RecalculateBounds()
{
    if (vertices_.empty())
    {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box unless the mesh
    // reaches it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_)
    {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear(bool keepVertexLayout)
{
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    indices16_.clear();
    indices32_.clear();
    subMeshes_.clear();
    if (!keepVertexLayout)
        indexFormat_ = IndexFormat::UInt16;
    bounds_ = Bounds();
    // Marks every stream, even one that was empty already. The cast relies on the MeshStream
    // values running from 0 to MeshStreamCount - 1.
    for (int32_t s = 0; s < MeshStreamCount; ++s)
        Changed(static_cast<MeshStream>(s));
}

} // namespace km
