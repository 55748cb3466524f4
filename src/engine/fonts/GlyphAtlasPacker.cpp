/*
 * Packs boxes on shelves that stay open, so a later small box can still fill the end of an earlier
 * shelf.
 */
#include "engine/fonts/GlyphAtlasPacker.h"

namespace km {

GlyphAtlasPacker::GlyphAtlasPacker(int32_t width, int32_t height, int32_t padding)
    : width_(width), height_(height), padding_(padding)
{
}

std::optional<PixelRect> GlyphAtlasPacker::Insert(int32_t width, int32_t height)
{
    // Padding is added right of and below each box, and the page limits grow by the same amount,
    // so a box may touch the far edge: with padding 1, a 64 wide box fits a 64 wide page (65 <=
    // 65).
    const int32_t w = width + padding_, h = height + padding_;
    if (w > width_ + padding_ || h > height_ + padding_)
        return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.height >= h && shelf.used + w <= width_ + padding_ && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best)
    {
        if (nextShelfY_ + h > height_ + padding_)
            return std::nullopt;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    const PixelRect place{best->used, best->y, width, height};
    best->used += w;
    return place;
}

} // namespace km
