/*
 * Divides a location into 64 x 64 squares and paints the blocks' bytes into one shared image. The
 * layout gives each block its square, painting fills one square per call, and each byte is turned
 * into a colour on the way.
 */
#include "maps/town/ExteriorLayoutImage.h"

#include <algorithm>

namespace km {

// In a location 3 wide and 2 high, the entry for x 1, y 1 starts at pixel (64, 64) and has index 1
// x 3 + 1 = 4, which is also its place in the vector.
std::vector<ExteriorLayoutImage::BlockLayout> ExteriorLayoutImage::MakeLayout(int32_t locationWidth,
                                                                              int32_t locationHeight)
{
    std::vector<BlockLayout> layout;
    layout.reserve(static_cast<size_t>(std::max(0, locationWidth * locationHeight)));
    for (int32_t y = 0; y < locationHeight; ++y)
        for (int32_t x = 0; x < locationWidth; ++x)
            layout.push_back({x, y, {x * blockSize, y * blockSize, blockSize, blockSize}, y * locationWidth + x});
    return layout;
}

Color32 ExteriorLayoutImage::ColorOfByte(uint8_t value, bool showAll, const Colors& colors)
{
    switch (value)
    {
    case 0:
        return Color32{0, 0, 0, 0};
    case 1: case 3: case 4: case 6: case 7: case 9: case 10: case 11: case 13: case 14:
        return colors.shop;
    case 2: case 5: case 8:
    case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24:
        return colors.house;
    case 12: case 15:
        return colors.temple;
    case 16:
        return colors.tavern;
    // Ships and the special structures (the last one the ground flats).
    case 25: case 117: case 224: case 250: case 251:
        return showAll ? colors.house : Color32{0, 0, 0, 0};
    // An unlisted value stands out as opaque red and keeps its number in the blue channel: 30
    // gives (255, 0, 30).
    default:
        return Color32{255, 0, value, 255};
    }
}

void ExteriorLayoutImage::PaintBlock(std::vector<Color32>& image, int32_t imageWidth, const BlockLayout& entry,
                                     std::span<const uint8_t> bitmap, bool showAll, bool removeGroundFlats,
                                     const Colors& colors)
{
    // A bitmap that is too short leaves the block's square as it was.
    if (bitmap.size() < static_cast<size_t>(blockSize * blockSize))
        return;
    for (int32_t k = 0; k < blockSize; ++k)
    {
        // Flips the block: for a square at ypos 64, bitmap row 0 goes to image row 127 and row 63
        // to row 64.
        const int32_t row = entry.rect.ypos + blockSize - 1 - k;
        for (int32_t l = 0; l < blockSize; ++l)
        {
            uint8_t value = bitmap[static_cast<size_t>(k * blockSize + l)];
            // Done before the colour is chosen, so the flats stay clear even with showAll.
            if (removeGroundFlats && value == 251)
                value = 0;
            const size_t at = static_cast<size_t>(row) * static_cast<size_t>(imageWidth) +
                              static_cast<size_t>(entry.rect.xpos + l);
            if (at < image.size())
                image[at] = ColorOfByte(value, showAll, colors);
        }
    }
}

} // namespace km
