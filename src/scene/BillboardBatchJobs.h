#pragma once

#include "scene/KorvanmereBillboardBatch.h"
#include "scene/readers/RecordIndex.h"

#include <cstdint>

// The jobs of a sprite batch. Each works on plain pointers into buffers
// that the batch keeps alive until the job is done; a per-sprite job writes
// only its own sprite's entries (quad vertices 4i to 4i + 3, indices 6i to
// 6i + 5). Records and frames are checked against the atlas on the main
// thread before any of them runs, so none checks bounds.
namespace km {

// Appends one item per input by record, starting on a frame drawn from a
// per-item xorshift of the seed when RandomStartFrame is set.
struct KorvanmereBillboardBatch::AddItemsJob
{
    const BasicInfo* items = nullptr;
    const int32_t* atlasFrameCounts = nullptr;
    BoundedList<BillboardItem>* billboardData = nullptr;
    Vector3 blockOrigin;
    uint32_t seed = 0;
    bool randomStartFrame = true;

    // (s x totalFrames) >> 32, s the seed x (i + 1) after one xorshift step.
    static int32_t StartFrame(uint32_t seed, int32_t i, int32_t totalFrames);
    void Execute(int32_t i) const;
};

// Appends one custom item per input.
struct KorvanmereBillboardBatch::AddCustomItemsJob
{
    const CustomInfo* items = nullptr;
    BoundedList<BillboardItem>* billboardData = nullptr;
    Vector3 blockOrigin;

    void Execute(int32_t i) const;
};

// Size, atlas rectangle of the current frame and centre of each sprite.
struct KorvanmereBillboardBatch::GetBatchDataJob
{
    const BillboardItem* items = nullptr;
    const Vector2* recordSizes = nullptr;
    const Vector2* recordScales = nullptr;
    const Rect* atlasRects = nullptr;
    const RecordIndex* atlasIndices = nullptr;
    Vector3* origin = nullptr;
    Vector2* size = nullptr;
    Rect* uvRect = nullptr;

    void Execute(int32_t i) const;
};

// Size and centre of each custom sprite.
struct KorvanmereBillboardBatch::GetCustomMaterialBatchDataJob
{
    const BillboardItem* items = nullptr;
    Vector3* origin = nullptr;
    Vector2* size = nullptr;

    void Execute(int32_t i) const;
};

// All four vertices of a quad at its sprite's centre.
struct KorvanmereBillboardBatch::VertexJob
{
    const Vector3* origin = nullptr;
    Vector3* vertices = nullptr;

    void Execute(int32_t i) const;
};

// The four UVs of a quad from a rectangle: (x, y + h), (x + w, y + h), (x, y), (x + w, y).
struct KorvanmereBillboardBatch::UVJob
{
    const Rect* uvRect = nullptr;
    Vector2* uvs = nullptr;

    static void SetQuad(Vector2* quad, const Rect& rect);
    void Execute(int32_t i) const;
};

struct KorvanmereBillboardBatch::CustomRectUVJob
{
    const BillboardItem* items = nullptr;
    Vector2* uvs = nullptr;

    void Execute(int32_t i) const;
};

// (w, h, corner x, corner y) in the vertex order of the UVs.
struct KorvanmereBillboardBatch::TangentJob
{
    const Vector2* size = nullptr;
    Vector4* tangents = nullptr;

    void Execute(int32_t i) const;
};

// Two triangles per quad: 4i, 4i + 1, 4i + 2 and 4i + 3, 4i + 2, 4i + 1.
struct KorvanmereBillboardBatch::Indices16Job
{
    uint16_t* indices = nullptr;

    void Execute(int32_t i) const;
};

// One fixed normal per vertex (up and towards the viewer).
struct KorvanmereBillboardBatch::NormalsJob
{
    Vector3* normals = nullptr;

    // Vertices per job batch: (vertices / processors) x 4, at least 1.
    static int32_t BatchSize(int32_t vertexCount, int32_t processorCount);
    void Execute(int32_t vertex) const;
};

// The box around every sprite, whichever way it turns: zero without sprites.
struct KorvanmereBillboardBatch::BoundsJob
{
    const Vector3* origin = nullptr;
    const Vector2* size = nullptr;
    int32_t count = 0;
    Bounds* aabb = nullptr;

    void Execute() const;
};

// Steps each animated sprite to its next frame and rewrites its quad's UVs.
struct KorvanmereBillboardBatch::AnimateUVJob
{
    BillboardItem* items = nullptr;
    const Rect* atlasRects = nullptr;
    const RecordIndex* atlasIndices = nullptr;
    Vector2* uvs = nullptr;

    void Execute(int32_t i) const;
};

} // namespace km
