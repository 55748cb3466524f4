#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "scene/readers/RecordIndex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Texture2D;
class TextureFile;

// What the texture reader built: a texture set of one record and frame, or
// an archive atlas with where each record and frame landed.
struct GetTextureResults
{
    std::shared_ptr<Texture2D> albedoMap;
    std::shared_ptr<Texture2D> normalMap;
    std::shared_ptr<Texture2D> emissionMap;
    std::vector<int32_t> atlasFrameCounts;
    // The part of a single texture that shows the record without its border.
    Rect singleRect;
    // Atlas rectangles in texture coordinates, one per record and frame.
    std::vector<Rect> atlasRects;
    std::vector<RecordIndex> atlasIndices;
    std::vector<Vector2> atlasSizes;
    std::vector<Vector2> atlasScales;
    std::vector<Vector2> atlasOffsets;
    bool isWindow = false;
    bool isEmissive = false;
    bool isAtlasAnimated = false;
    // The archive read, or null when it could not be loaded.
    std::shared_ptr<TextureFile> textureFile;
};

} // namespace km
