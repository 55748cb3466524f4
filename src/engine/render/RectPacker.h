#pragma once

#include "engine/math/Rect.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace km {

class Texture2D;

// Packs rectangles, or the textures they stand for, into one square atlas.
class RectPacker
{
public:
    struct Size
    {
        int32_t width = 0;
        int32_t height = 0;
    };

    struct Placement
    {
        // One rectangle per size, in input order, in pixels of the atlas.
        std::vector<PixelRect> rects;
        // The factor every size was scaled by so that all fit (1: as given).
        float scale = 1.0f;
        // False when not even 1 x 1 rectangles fit; the rectangles are then empty.
        bool fits = true;
    };

    // Places the sizes inside maxSize x maxSize with `padding` pixels between
    // neighbours (none at the atlas edge). When they do not all fit, every
    // size is scaled down by the same factor, the largest found that fits
    // (each side stays at least 1 pixel). Sizes of 0 or less count as 1.
    static Placement Pack(std::span<const Size> sizes, int32_t padding, int32_t maxSize);

    // Packs the textures into `atlas` (the area of its lower-left
    // maxSize x maxSize) and uploads it with its mip chain rebuilt, freeing
    // its pixels when `makeNoLongerReadable`. Returns one rectangle per
    // texture in atlas texture coordinates, in input order. A scaled-down
    // texture is resampled bilinearly. A texture whose pixels were released
    // (or a null one) leaves its place transparent, logged as an error.
    // The rest of the atlas keeps its pixels. An atlas without CPU pixels
    // (Texture2D::DeviceOnly) gets the textures on the device only, over
    // transparent black, as Texture2D::UploadRegions does: a large atlas
    // then costs main memory only for what is in it.
    static std::vector<Rect> PackTextures(Texture2D& atlas, std::span<const std::shared_ptr<Texture2D>> textures,
                                          int32_t padding, int32_t maxSize, bool makeNoLongerReadable);
};

} // namespace km
