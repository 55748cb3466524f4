#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "scene/readers/ModelData.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace km {

// Merges many placed models into one model with one sub-mesh per texture,
// so that a whole block or interior draws as one object. Models are added
// with their placement matrices while the combiner is open; Apply builds the
// combined model and seals the combiner, which then ignores every Add.
// Triangles are not welded: every triangle owns its three vertices. Indices
// are 32-bit, so a block of any size fits.
class ModelCombiner
{
public:
    // The growing vertex lists of one texture.
    struct BatchData
    {
        std::vector<Vector3> Vertices;
        std::vector<Vector3> Normals;
        std::vector<Vector2> UVs;
        std::vector<int32_t> Indices;
    };

    struct SubMesh
    {
        int32_t StartIndex = 0;     // first entry in Indices
        int32_t PrimitiveCount = 0; // triangles
        int32_t TextureArchive = 0;
        int32_t TextureRecord = 0;
    };

    struct CombinedModel
    {
        std::vector<Vector3> Vertices;
        std::vector<Vector3> Normals;
        std::vector<Vector2> UVs;
        std::vector<int32_t> Indices;
        std::vector<SubMesh> SubMeshes;
    };

    ModelCombiner() = default;

    // Empties and opens the combiner again (a used one forgets its model).
    void NewCombiner();

    bool IsSealed() const { return isSealed; }
    int32_t VertexCount() const { return vertexCount; }

    // Adds one model placed by the matrix. A sub-mesh whose triangles name
    // indices or vertices outside the model is skipped with a warning.
    void Add(const ModelData& modelData, const Matrix4x4& matrix);
    // Adds every batch of another open combiner, placed by the matrix. The
    // other combiner's batches are transformed in place and so hold the
    // placed data afterwards. Adding a combiner to itself does nothing.
    void Add(ModelCombiner& other, const Matrix4x4& matrix);

    // Builds the combined model, sub-meshes in the order their textures
    // first came, and seals.
    void Apply();
    // Drops the batches and seals.
    void Seal();

    // The combined model once sealed; false and an empty model before.
    bool GetCombinedModel(CombinedModel& combinedModelOut) const;
    // The combined model without a copy; nullptr until sealed.
    const CombinedModel* GetCombinedModel() const { return isSealed ? &combinedModel : nullptr; }

private:
    BatchData& BatchFor(int32_t key);
    void Merge(BatchData& target, BatchData& incoming, const Matrix4x4& matrix);

    bool isSealed = false;
    int32_t vertexCount = 0;
    // The batch dictionary, kept in the order in which keys first came.
    std::vector<std::pair<int32_t, BatchData>> builderDictionary;
    std::unordered_map<int32_t, size_t> builderIndex;
    CombinedModel combinedModel;
};

} // namespace km
