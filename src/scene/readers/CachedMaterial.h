#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureFormat.h"
#include "scene/readers/RecordIndex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Material;
class Texture2D;

// One entry of the material reader's cache: the material of a texture key
// with what models, sprites, batches and terrain need to draw it.
struct CachedMaterial
{
    int32_t key = 0;
    // 0 one texture, 512 archive atlas, 1024 terrain tile set, 1536 custom
    // sprite, 2048 terrain texture array.
    int32_t keyGroup = 0;
    // Real seconds since start-up of the last refresh; 0 when stored.
    float timeStamp = 0.0f;
    // The texture set (single textures only).
    std::shared_ptr<Texture2D> albedoMap;
    std::shared_ptr<Texture2D> normalMap;
    std::shared_ptr<Texture2D> emissionMap;
    // Null only in an empty entry (nothing cached under the key).
    std::shared_ptr<Material> material;
    // The part of a single texture that shows the record.
    Rect singleRect;
    // Atlases: one rectangle per record and frame, one index per record.
    std::vector<Rect> atlasRects;
    std::vector<RecordIndex> atlasIndices;
    // The reader's MainFilterMode when the entry was made.
    FilterMode filterMode = FilterMode::Point;
    int32_t singleFrameCount = 0;
    std::vector<int32_t> atlasFrameCounts;
    // 5 for the fire walls, else 0 (the animation's own rate).
    int32_t framesPerSecond = 0;
    bool isWindow = false;
    // Per record: classic size, scale and offset.
    std::vector<Vector2> recordSizes;
    std::vector<Vector2> recordScales;
    std::vector<Vector2> recordOffsets;
};

} // namespace km
