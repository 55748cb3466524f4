/*
 * Gathers placed triangles into one batch per texture, then joins the batches into a single model.
 * Both forms of Add find their target through BatchFor, which keeps batches in order of first use.
 * Apply lays them end to end, one sub-mesh each, and finishes through Seal, which drops the
 * batches. After that only NewCombiner makes the combiner accept models again.
 */
#include "scene/readers/ModelCombiner.h"

#include "engine/Log.h"
#include "scene/readers/MaterialReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// Makes room for `more` elements, growing geometrically so that many small
// additions cost linear time.
template <typename T>
void Grow(std::vector<T>& list, size_t more)
{
    // With 100 elements in a capacity of 100, room for 6 more reserves 200, not 106. Reserving the
    // exact need each time could copy the whole list on each addition.
    const size_t needed = list.size() + more;
    if (needed > list.capacity())
        list.reserve(std::max(needed, list.capacity() * 2));
}

// True when every triangle of the sub-mesh lies in the model's arrays.
bool InsideModel(const ModelData& model, const ModelData::SubMeshData& subMesh)
{
    if (subMesh.StartIndex < 0 || subMesh.PrimitiveCount < 0)
        return false;
    // Counted in 64 bits, because three times a large triangle count can overflow 32. A start of 6
    // with 2 triangles ends at 12, so the model needs at least 12 indices.
    const int64_t end = static_cast<int64_t>(subMesh.StartIndex) + 3 * static_cast<int64_t>(subMesh.PrimitiveCount);
    if (end > static_cast<int64_t>(model.Indices.size()))
        return false;
    // An index is used on all three arrays, so the shortest one sets the limit.
    const size_t vertices = std::min({model.Vertices.size(), model.Normals.size(), model.UVs.size()});
    for (int64_t i = subMesh.StartIndex; i < end; ++i)
    {
        const int32_t index = model.Indices[static_cast<size_t>(i)];
        if (index < 0 || static_cast<size_t>(index) >= vertices)
            return false;
    }
    return true;
}

} // namespace

void ModelCombiner::NewCombiner()
{
    builderDictionary.clear();
    builderIndex.clear();
    combinedModel = CombinedModel{};
    vertexCount = 0;
    isSealed = false;
}

ModelCombiner::BatchData& ModelCombiner::BatchFor(int32_t key)
{
    // builderIndex maps a key to its position in builderDictionary, and the two must change
    // together. The returned reference holds only until the next new key, since adding a batch may
    // move the others.
    auto [it, added] = builderIndex.try_emplace(key, builderDictionary.size());
    if (added)
        builderDictionary.emplace_back(key, BatchData{});
    return builderDictionary[it->second].second;
}

void ModelCombiner::Add(const ModelData& modelData, const Matrix4x4& matrix)
{
    if (isSealed)
        return;
    for (size_t s = 0; s < modelData.SubMeshes.size(); ++s)
    {
        const ModelData::SubMeshData& subMesh = modelData.SubMeshes[s];
        if (!InsideModel(modelData, subMesh))
        {
            Log::Warning(fmt::format("ModelCombiner: sub-mesh {0} of model {1} names triangles outside the model "
                                     "and is left out.",
                                     s, modelData.KMMesh.ObjectId));
            continue;
        }

        // Every triangle gets three vertices of its own, placed by the
        // matrix, and the next three index numbers of the batch.
        BatchData& batch = BatchFor(MaterialReader::MakeTextureKey(subMesh.TextureArchive, subMesh.TextureRecord, 0));
        const size_t added = 3 * static_cast<size_t>(subMesh.PrimitiveCount);
        // Taken before anything is appended. Each batch has as many indices as vertices, and index
        // i is always i; Apply relies on this.
        const auto first = static_cast<int32_t>(batch.Vertices.size());
        Grow(batch.Vertices, added);
        Grow(batch.Normals, added);
        Grow(batch.UVs, added);
        Grow(batch.Indices, added);
        const int32_t* indices = modelData.Indices.data() + subMesh.StartIndex;
        for (size_t i = 0; i < added; ++i)
        {
            const auto v = static_cast<size_t>(indices[i]);
            batch.Vertices.push_back(matrix.MultiplyPoint3x4(modelData.Vertices[v]));
            batch.Normals.push_back(matrix.MultiplyVector(modelData.Normals[v]));
            batch.UVs.push_back(modelData.UVs[v]);
            batch.Indices.push_back(first + static_cast<int32_t>(i));
        }
        vertexCount += static_cast<int32_t>(added);
    }
}

void ModelCombiner::Merge(BatchData& target, BatchData& incoming, const Matrix4x4& matrix)
{
    // Also taken before the insertions: with 30 vertices in the target, incoming indices 0 to 5
    // become 30 to 35, which keeps the numbering unbroken.
    const auto offset = static_cast<int32_t>(target.Vertices.size());
    for (Vector3& v : incoming.Vertices)
        v = matrix.MultiplyPoint3x4(v);
    for (Vector3& n : incoming.Normals)
        n = matrix.MultiplyVector(n);
    for (int32_t& i : incoming.Indices)
        i += offset;
    target.Vertices.insert(target.Vertices.end(), incoming.Vertices.begin(), incoming.Vertices.end());
    target.Normals.insert(target.Normals.end(), incoming.Normals.begin(), incoming.Normals.end());
    target.UVs.insert(target.UVs.end(), incoming.UVs.begin(), incoming.UVs.end());
    target.Indices.insert(target.Indices.end(), incoming.Indices.begin(), incoming.Indices.end());
    vertexCount += static_cast<int32_t>(incoming.Vertices.size());
}

void ModelCombiner::Add(ModelCombiner& other, const Matrix4x4& matrix)
{
    // Adding a combiner to itself would insert a batch's lists into themselves while they are
    // being read, hence the identity test.
    if (isSealed || other.isSealed || &other == this)
        return;
    for (auto& [key, batch] : other.builderDictionary)
        Merge(BatchFor(key), batch, matrix);
}

void ModelCombiner::Apply()
{
    if (isSealed)
        return;
    size_t vertices = 0, indices = 0;
    for (const auto& entry : builderDictionary)
    {
        vertices += entry.second.Vertices.size();
        indices += entry.second.Indices.size();
    }
    CombinedModel model;
    model.Vertices.reserve(vertices);
    model.Normals.reserve(vertices);
    model.UVs.reserve(vertices);
    model.Indices.resize(indices);
    model.SubMeshes.reserve(builderDictionary.size());

    size_t indexOffset = 0;
    for (const auto& [key, batch] : builderDictionary)
    {
        const auto vertexOffset = static_cast<int32_t>(model.Vertices.size());
        model.Vertices.insert(model.Vertices.end(), batch.Vertices.begin(), batch.Vertices.end());
        model.Normals.insert(model.Normals.end(), batch.Normals.begin(), batch.Normals.end());
        model.UVs.insert(model.UVs.end(), batch.UVs.begin(), batch.UVs.end());
        // The stored indices are not read, since they simply count up from 0. After a first batch
        // of 6 vertices, a second batch of 3 gets the indices 6, 7 and 8, with StartIndex 6 and
        // PrimitiveCount 1.
        for (size_t i = 0; i < batch.Indices.size(); ++i)
            model.Indices[indexOffset + i] = vertexOffset + static_cast<int32_t>(i);

        SubMesh subMesh;
        subMesh.StartIndex = static_cast<int32_t>(indexOffset);
        subMesh.PrimitiveCount = static_cast<int32_t>(batch.Indices.size() / 3);
        int32_t frame = 0;
        // Recovers the archive and record from which Add made the key; the frame was 0 there and
        // is dropped.
        MaterialReader::ReverseTextureKey(key, subMesh.TextureArchive, subMesh.TextureRecord, frame);
        model.SubMeshes.push_back(subMesh);
        indexOffset += batch.Indices.size();
    }
    // Stored before sealing, because the getters hand out combinedModel as soon as isSealed is
    // set.
    combinedModel = std::move(model);
    Seal();
}

void ModelCombiner::Seal()
{
    // Called without Apply, this discards what was added and leaves combinedModel empty.
    // vertexCount is not reset, so VertexCount still answers after sealing.
    builderDictionary.clear();
    builderDictionary.shrink_to_fit();
    builderIndex.clear();
    isSealed = true;
}

bool ModelCombiner::GetCombinedModel(CombinedModel& combinedModelOut) const
{
    if (!isSealed)
    {
        combinedModelOut = CombinedModel{};
        return false;
    }
    combinedModelOut = combinedModel;
    return true;
}

} // namespace km
