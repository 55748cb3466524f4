#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <span>
#include <vector>

namespace km {

// The town map's layout image, painted from the town blocks' 64 x 64
// automap bitmaps: one byte per pixel, the building kind plus one, coloured
// by kind. Rows count upwards from the image's bottom edge; the bitmap's
// first row becomes the top row of its block's square.
class ExteriorLayoutImage
{
public:
    static constexpr int32_t blockSize = 64;

    // A block's pixel rectangle in the image.
    struct Rectangle
    {
        int32_t xpos = 0;
        int32_t ypos = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const Rectangle&) const = default;
    };

    // One town block of the layout.
    struct BlockLayout
    {
        int32_t x = 0;     // column, 0 at the left
        int32_t y = 0;     // row, 0 at the bottom of the image
        Rectangle rect;
        int32_t blockIndex = 0; // y x width + x
        bool operator==(const BlockLayout&) const = default;
    };

    // The settings' four building colours.
    struct Colors
    {
        Color32 shop, house, temple, tavern;
    };

    // Entries row by row from the bottom, each 64 x 64 at (x x 64, y x 64).
    static std::vector<BlockLayout> MakeLayout(int32_t locationWidth, int32_t locationHeight);
    // The colour of one bitmap byte; ships and special structures only with showAll.
    static Color32 ColorOfByte(uint8_t value, bool showAll, const Colors& colors);
    // Paints a block's 4096 bytes (ground flats 251 read as 0 with
    // removeGroundFlats; the bytes themselves stay) into the image.
    static void PaintBlock(std::vector<Color32>& image, int32_t imageWidth, const BlockLayout& entry,
                           std::span<const uint8_t> bitmap, bool showAll, bool removeGroundFlats,
                           const Colors& colors);
};

} // namespace km
