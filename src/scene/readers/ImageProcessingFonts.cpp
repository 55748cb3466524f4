// Glyph colours and the glyph atlas of classic bitmap fonts.
#include "scene/readers/ImageProcessing.h"

#include "classic_data/media/FntFile.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace km {

namespace {

// The side of a glyph cell, and also the row stride of the grid that GetGlyphPixels returns.
constexpr int32_t cell = FntFile::GlyphFixedDimension;
// Must stay a multiple of the cell size with room for every glyph: 256 / 16 gives 16 cells a row
// and 16 rows, 256 places for 240 glyphs.
constexpr int32_t atlasSize = 256;
// Any non-zero value marks ink in the glyph grid.
constexpr uint8_t inkIndex = 127;

} // namespace

ImageProcessing::Colors ImageProcessing::GetGlyphColors(const FntFile& fntFile, int32_t index,
                                                        const Color& backColor, const Color& textColor,
                                                        Rect& sizeOut)
{
    const Color32 back = backColor.ToColor32();
    const Color32 text = textColor.ToColor32();
    Colors colors(static_cast<size_t>(cell) * cell, back);
    const std::optional<std::vector<uint8_t>> pixels = fntFile.GetGlyphPixels(index, inkIndex);
    // A missing glyph skips the loop and leaves the background. The loop stops at the shorter of
    // the two arrays, so a short grid leaves the rest as background.
    if (pixels)
        for (size_t i = 0; i < colors.size() && i < pixels->size(); ++i)
            if ((*pixels)[i] != 0)
                colors[i] = text;
    // The width goes only into sizeOut; the returned array is a full cell even for a narrow glyph.
    const int32_t width = pixels ? std::max(fntFile.GetGlyphWidth(index), 0) : 0;
    sizeOut = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(fntFile.FixedHeight()));
    return colors;
}

ImageProcessing::Colors ImageProcessing::GetProportionalGlyphColors(const FntFile& fntFile, int32_t index,
                                                                    const Color& backColor,
                                                                    const Color& textColor, bool invertY)
{
    const std::optional<std::vector<uint8_t>> pixels = fntFile.GetGlyphPixels(index, inkIndex);
    // Unlike GetGlyphColors, a missing glyph gives an array without pixels, so callers must check
    // for that before using it as an image.
    if (!pixels)
        return {};
    const int32_t width = std::max(fntFile.GetGlyphWidth(index), 0);
    const int32_t height = fntFile.FixedHeight();
    const Color32 text = textColor.ToColor32();
    Colors colors(static_cast<size_t>(width) * height, backColor.ToColor32());
    // Only the 16 x 16 cell holds ink; a wider or taller glyph is blank beyond it.
    const int32_t inkWidth = std::min(width, cell);
    // Limits the reads to the grid, whatever height the font reports.
    const int32_t inkHeight = std::min(height, cell);
    for (int32_t i = 0; i < inkHeight; ++i)
    {
        // With a height of 8 and invertY, grid row 0 goes to row 7. The flip uses the full font
        // height, so in a taller font the blank rows end up first.
        const int32_t row = invertY ? height - 1 - i : i;
        for (int32_t j = 0; j < inkWidth; ++j)
            if ((*pixels)[static_cast<size_t>(i) * cell + j] != 0)
                colors[static_cast<size_t>(row) * width + j] = text;
    }
    return colors;
}

bool ImageProcessing::CreateFontAtlas(const FntFile& fntFile, const Color& backColor, const Color& textColor,
                                      std::shared_ptr<Texture2D>& atlasTexture, std::vector<Rect>& atlasRects)
{
    Colors atlas(static_cast<size_t>(atlasSize) * atlasSize);
    // Done before the load check, so that the caller has one empty rectangle per glyph even on
    // failure.
    atlasRects.assign(FntFile::MaxGlyphCount, Rect());
    if (!fntFile.IsLoaded())
    {
        Log::Error("CreateFontAtlas: the font is not loaded; the glyph atlas stays blank.");
        atlasTexture = MakeTexture2D(atlas, atlasSize, atlasSize, TextureFormat::ARGB32, false);
        return false;
    }

    // Cells left to right, 16 to a row. Each rectangle starts at the bottom
    // of its glyph with a negative height, as the cell holds its top row first.
    const float height = static_cast<float>(std::min<int32_t>(fntFile.FixedHeight(), cell));
    int32_t xPos = 0;
    int32_t yPos = 0;
    for (int32_t i = 0; i < FntFile::MaxGlyphCount; ++i)
    {
        Rect size;
        const Colors glyph = GetGlyphColors(fntFile, i, backColor, textColor, size);
        // The full cell is copied, including the background beyond the glyph's width.
        InsertColors(glyph, atlas, xPos, yPos, cell, cell, atlasSize, atlasSize);
        // Capped so that the rectangle does not reach into the neighbouring cell.
        const float width = std::min(size.width, static_cast<float>(cell));
        // Glyph 17 has its cell at (16, 16). With a width of 5 and a height of 8 its rectangle
        // starts at (16/256, 24/256) and spans 5/256 by -8/256, ending at the top of the cell. A
        // missing glyph gets width 0 but keeps the negative height.
        atlasRects[i] = Rect(xPos / float(atlasSize), (yPos + height) / float(atlasSize), width / float(atlasSize),
                             -height / float(atlasSize));
        xPos += cell;
        if (xPos >= atlasSize)
        {
            xPos = 0;
            yPos += cell;
        }
    }
    // Built only after all glyphs are in place, as MakeTexture2D uploads the pixels at once.
    atlasTexture = MakeTexture2D(atlas, atlasSize, atlasSize, TextureFormat::ARGB32, false);
    return true;
}

} // namespace km
