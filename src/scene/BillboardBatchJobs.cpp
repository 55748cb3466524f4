/*
 * Fills the buffers of a sprite batch in steps that feed each other. The add jobs append items,
 * the data jobs turn items into centres, sizes and UV rectangles, and the mesh jobs expand those
 * into four vertices and six indices per quad. The four corners share one position, with size and
 * corner kept in the tangents, so the bounds are computed from centres and sizes. Animation later
 * changes only an item's frame and its quad's UVs.
 */
#include "scene/BillboardBatchJobs.h"

#include <algorithm>

namespace km {

namespace {

// Up and towards the viewer, normalised.
constexpr Vector3 batchNormal{0.0f, 0.70710677f, 0.70710677f};

} // namespace

int32_t KorvanmereBillboardBatch::AddItemsJob::StartFrame(uint32_t seed, int32_t i, int32_t totalFrames)
{
    // Adding 1 keeps the first item from multiplying the seed by zero. Zero stays zero through the
    // shifts, so a seed of 0 starts every item on frame 0.
    uint32_t s = seed * static_cast<uint32_t>(i + 1);
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Scales the 32-bit value to 0 up to totalFrames - 1 without a division. With s = 0x80000000
    // and 4 frames the product is 2^33, which gives frame 2. The 64-bit product is needed because
    // 32 bits would overflow.
    return static_cast<int32_t>((static_cast<uint64_t>(s) * static_cast<uint64_t>(totalFrames)) >> 32);
}

void KorvanmereBillboardBatch::AddItemsJob::Execute(int32_t i) const
{
    const BasicInfo& info = items[i];
    BillboardItem item;
    item.record = info.textureRecord;
    item.position = info.localPosition + blockOrigin;
    item.totalFrames = atlasFrameCounts[info.textureRecord];
    item.currentFrame = randomStartFrame && item.totalFrames > 0 ? StartFrame(seed, i, item.totalFrames) : 0;
    billboardData->TryAppend(item);
}

void KorvanmereBillboardBatch::AddCustomItemsJob::Execute(int32_t i) const
{
    const CustomInfo& info = items[i];
    // The record and frame fields keep their defaults, as a custom item brings its own rectangle
    // and size.
    BillboardItem item;
    item.position = info.localPosition + blockOrigin;
    item.customRect = info.rect;
    item.customSize = info.size;
    item.customScale = info.scale;
    billboardData->TryAppend(item);
}

void KorvanmereBillboardBatch::GetBatchDataJob::Execute(int32_t i) const
{
    const BillboardItem& item = items[i];
    const Vector2 scaled = GetScaledBillboardSize(recordSizes[item.record], recordScales[item.record]);
    size[i] = scaled;
    // The frame is an offset from the record's first rectangle: start index 10 and frame 3 read
    // atlasRects[13].
    uvRect[i] = atlasRects[atlasIndices[item.record].startIndex + item.currentFrame];
    // An item's position is the foot of the sprite, so the centre lies half the scaled height
    // above it: height 2 at y = 5 gives 6.
    origin[i] = item.position + Vector3(0.0f, scaled.y / 2.0f, 0.0f);
}

void KorvanmereBillboardBatch::GetCustomMaterialBatchDataJob::Execute(int32_t i) const
{
    const BillboardItem& item = items[i];
    const Vector2 scaled = GetScaledBillboardSize(item.customSize, item.customScale);
    size[i] = scaled;
    origin[i] = item.position + Vector3(0.0f, scaled.y / 2.0f, 0.0f);
}

void KorvanmereBillboardBatch::VertexJob::Execute(int32_t i) const
{
    Vector3* quad = vertices + static_cast<size_t>(i) * vertsPerQuad;
    quad[0] = quad[1] = quad[2] = quad[3] = origin[i];
}

void KorvanmereBillboardBatch::UVJob::SetQuad(Vector2* quad, const Rect& rect)
{
    // A rectangle at (0.25, 0.5) of size 0.25 x 0.5 gives (0.25, 1), (0.5, 1), (0.25, 0.5), (0.5,
    // 0.5).
    quad[0] = Vector2(rect.x, rect.y + rect.height);
    quad[1] = Vector2(rect.x + rect.width, rect.y + rect.height);
    quad[2] = Vector2(rect.x, rect.y);
    quad[3] = Vector2(rect.x + rect.width, rect.y);
}

void KorvanmereBillboardBatch::UVJob::Execute(int32_t i) const
{
    SetQuad(uvs + static_cast<size_t>(i) * vertsPerQuad, uvRect[i]);
}

void KorvanmereBillboardBatch::CustomRectUVJob::Execute(int32_t i) const
{
    UVJob::SetQuad(uvs + static_cast<size_t>(i) * vertsPerQuad, items[i].customRect);
}

void KorvanmereBillboardBatch::TangentJob::Execute(int32_t i) const
{
    const float w = size[i].x;
    const float h = size[i].y;
    Vector4* quad = tangents + static_cast<size_t>(i) * vertsPerQuad;
    // The last two values name the corner and must follow the order in SetQuad, or the texture
    // would be flipped or twisted on the quad.
    quad[0] = Vector4(w, h, 0.0f, 1.0f);
    quad[1] = Vector4(w, h, 1.0f, 1.0f);
    quad[2] = Vector4(w, h, 0.0f, 0.0f);
    quad[3] = Vector4(w, h, 1.0f, 0.0f);
}

void KorvanmereBillboardBatch::Indices16Job::Execute(int32_t i) const
{
    // Sixteen bits reach 16384 quads: quad 16383 starts at 65532 and ends at 65535, and the next
    // one would wrap to 0.
    const auto first = static_cast<uint16_t>(i * vertsPerQuad);
    uint16_t* quad = indices + static_cast<size_t>(i) * indicesPerQuad;
    quad[0] = first;
    quad[1] = static_cast<uint16_t>(first + 1);
    quad[2] = static_cast<uint16_t>(first + 2);
    // The second triangle shares the edge between vertices 1 and 2 and runs the same way round as
    // the first, so both face the same side.
    quad[3] = static_cast<uint16_t>(first + 3);
    quad[4] = static_cast<uint16_t>(first + 2);
    quad[5] = static_cast<uint16_t>(first + 1);
}

// For example, 1000 vertices on 8 processors give 125 x 4 = 500 per batch, while 6 vertices on 8
// give 0, raised to 1.
int32_t KorvanmereBillboardBatch::NormalsJob::BatchSize(int32_t vertexCount, int32_t processorCount)
{
    // Fewer vertices than processors would make batches of none.
    return std::max(1, vertexCount / std::max(1, processorCount) * 4);
}

void KorvanmereBillboardBatch::NormalsJob::Execute(int32_t vertex) const
{
    normals[vertex] = batchNormal;
}

void KorvanmereBillboardBatch::BoundsJob::Execute() const
{
    // Must come before the reads of origin[0], which does not exist in an empty batch.
    if (count <= 0)
    {
        *aabb = Bounds();
        return;
    }
    // A quad turns about its vertical axis to face the camera, so it may
    // reach half its width along z as well as along x.
    Vector3 low = origin[0];
    Vector3 high = origin[0];
    for (int32_t i = 0; i < count; ++i)
    {
        const Vector3 half(size[i].x / 2.0f, size[i].y / 2.0f, size[i].x / 2.0f);
        low = Vector3::Min(low, origin[i] - half);
        high = Vector3::Max(high, origin[i] + half);
    }
    aabb->SetMinMax(low, high);
}

void KorvanmereBillboardBatch::AnimateUVJob::Execute(int32_t i) const
{
    BillboardItem& item = items[i];
    if (item.totalFrames < 2)
        return;
    int32_t frame = item.currentFrame + 1;
    // Wraps to the first frame, so three frames run 0, 1, 2, 0.
    if (frame >= item.totalFrames)
        frame = 0;
    item.currentFrame = frame;
    UVJob::SetQuad(uvs + static_cast<size_t>(i) * vertsPerQuad,
                   atlasRects[atlasIndices[item.record].startIndex + frame]);
}

} // namespace km
