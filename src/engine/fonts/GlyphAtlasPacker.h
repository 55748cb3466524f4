#pragma once

#include "engine/render/PixelRect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace km {

// Places glyph boxes on an atlas page as they come, on shelves: a box goes
// on the first shelf it fits (tallest enough, least height wasted), else on
// a new shelf below the last. Boxes keep `padding` free pixels between them.
class GlyphAtlasPacker
{
public:
    GlyphAtlasPacker(int32_t width, int32_t height, int32_t padding);

    // The box's place (x, y from the page's top-left), or none when the page is full.
    std::optional<PixelRect> Insert(int32_t width, int32_t height);

private:
    struct Shelf
    {
        int32_t y = 0;
        int32_t height = 0;
        int32_t used = 0; // width taken from the left
    };

    int32_t width_;
    int32_t height_;
    int32_t padding_;
    int32_t nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace km
