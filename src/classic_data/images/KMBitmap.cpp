/*
 * Stores palette-indexed pictures and turns them into 32-bit colours. Initialise and Assign set
 * size and data together, while GetColor32 builds a 256-entry colour table and maps each index
 * through it, flipping the rows. Palettes are held by shared pointer, so recolouring one affects
 * every bitmap that uses it.
 */
#include "classic_data/images/KMBitmap.h"

#include <algorithm>
#include <cstring>

namespace km {

KMBitmap::KMBitmap() : Palette(std::make_shared<KMPalette>()) {}

// A null palette is replaced by a new default one.
KMBitmap::KMBitmap(std::shared_ptr<KMPalette> palette)
    : Palette(palette ? std::move(palette) : std::make_shared<KMPalette>())
{
}

KMBitmap::KMBitmap(int32_t width, int32_t height) : KMBitmap()
{
    Initialise(width, height);
}

void KMBitmap::Initialise(int32_t width, int32_t height)
{
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    // Widening before the multiplication keeps large sizes from overflowing 32-bit arithmetic.
    Data.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), 0);
}

void KMBitmap::Assign(int32_t width, int32_t height, const uint8_t* data, size_t available)
{
    Initialise(width, height);
    // Surplus bytes are ignored and missing ones stay 0: a 4 x 2 bitmap given 5 bytes ends with
    // three zeros.
    const size_t count = std::min(available, Data.size());
    if (count > 0)
        std::memcpy(Data.data(), data, count);
}

std::vector<Color32> KMBitmap::GetColor32(int32_t alphaIndex) const
{
    // A mask index of -1 matches no pixel, so the mask colour is unused.
    return GetColor32(alphaIndex, -1, Color::clear(), false);
}

std::vector<Color32> KMBitmap::GetColor32(int32_t alphaIndex, int32_t maskIndex, const Color& maskColor,
                                          bool excludeNonMasked) const
{
    const size_t width = static_cast<size_t>(std::max(Width, 0));
    const size_t height = static_cast<size_t>(std::max(Height, 0));
    std::vector<Color32> colors(width * height);
    if (width == 0 || height == 0)
        return colors;

    // One lookup table per call: palette colour, alpha and mask per index.
    Color32 table[256];
    if (Palette)
        Palette->ToColors(table);
    else
        std::fill(std::begin(table), std::end(table), Color32(0, 0, 0, 255));
    if (excludeNonMasked)
        std::fill(std::begin(table), std::end(table), Color32());
    else if (alphaIndex >= 0 && alphaIndex <= 255)
        table[alphaIndex].a = 0;
    // The mask entry is written last, so it wins over both the cleared table and a matching
    // alphaIndex.
    if (maskIndex >= 0 && maskIndex <= 255)
        table[maskIndex] = maskColor.ToColor32();

    // Rows missing from short data stay transparent black.
    const size_t rows = std::min(height, Data.size() / width);
    for (size_t y = 0; y < rows; ++y)
    {
        const uint8_t* src = Data.data() + y * width;
        // Flips the picture vertically. With a height of 3, source row 0 goes to output row 2.
        Color32* dst = colors.data() + (height - 1 - y) * width;
        for (size_t x = 0; x < width; ++x)
            dst[x] = table[src[x]];
    }
    return colors;
}

std::shared_ptr<KMBitmap> KMBitmap::CloneKMBitmap(const std::shared_ptr<KMBitmap>& bitmap, bool cloneData)
{
    auto clone = std::make_shared<KMBitmap>();
    if (!bitmap || bitmap->Data.empty())
        return clone;
    clone->Width = bitmap->Width;
    clone->Height = bitmap->Height;
    // Sized from the source data, not from Width x Height, so a longer buffer keeps its length.
    clone->Data = cloneData ? bitmap->Data : std::vector<uint8_t>(bitmap->Data.size(), 0);
    clone->Palette = bitmap->Palette;
    return clone;
}

} // namespace km
