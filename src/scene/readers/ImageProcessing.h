#pragma once

#include "classic_data/images/KMBitmap.h"
#include "classic_data/images/KMPosition.h"
#include "classic_data/images/KMSize.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/TextureFormat.h"
#include "scene/readers/DyeColors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace km {

class FntFile;
class Texture2D;

// Operations on 32-bit colour arrays (width x height pixels, row by row,
// pixel (x, y) at x + y * width; arrays made from classic images have their
// rows bottom-up) and on classic palette bitmaps and bitmap fonts. Stateless.
//
// Every operation that takes a width and height (or a size) refuses an
// array of another length with std::invalid_argument.
class ImageProcessing
{
public:
    using Colors = std::vector<Color32>;
    // Sixteen palette indices that replace a run of sixteen indices.
    using ColorTable = std::array<uint8_t, 16>;

    // A convolution kernel: weights by [x position][y position], the centre
    // at half the width and height (rounded down).
    class Filter
    {
    public:
        using Weights = std::vector<std::vector<int32_t>>;

        // A 3 x 3 kernel of zeros.
        Filter();
        // A width x height kernel of zeros.
        Filter(int32_t width, int32_t height);

        const Weights& MyFilter() const { return myFilter; }
        Weights& MyFilter() { return myFilter; }
        void SetMyFilter(Weights weights) { myFilter = std::move(weights); }
        int32_t FilterWidth() const { return filterWidth; }
        void SetFilterWidth(int32_t width) { filterWidth = width; }
        int32_t FilterHeight() const { return filterHeight; }
        void SetFilterHeight(int32_t height) { filterHeight = height; }
        // Added to every channel result.
        int32_t Offset() const { return offset; }
        void SetOffset(int32_t value) { offset = value; }
        // Negative weighted sums are made positive before dividing.
        bool Absolute() const { return absolute; }
        void SetAbsolute(bool value) { absolute = value; }

        // The convolved array. Samples past an edge come from the opposite
        // edge's last row or column. A pixel whose weights sum below zero is
        // copied unchanged. Throws std::invalid_argument when the weights do
        // not cover FilterWidth x FilterHeight (at least 1 x 1).
        Colors ApplyFilter(const Colors& colors, int32_t width, int32_t height) const;

    private:
        Weights myFilter;
        int32_t filterWidth = 0;
        int32_t filterHeight = 0;
        int32_t offset = 0;
        bool absolute = false;
    };

    static int32_t Clamp(int32_t value, int32_t min, int32_t max);

    // Copies src into dst with its first pixel at (xPos, yPos); pixels that
    // fall outside dst are skipped.
    static void InsertColors(const Colors& src, Colors& dst, int32_t xPos, int32_t yPos, int32_t srcWidth,
                             int32_t srcHeight, int32_t dstWidth, int32_t dstHeight);
    // Copies a copySize rectangle from srcPos in src to dstPos in dst;
    // pixels outside either array are skipped.
    static void CopyColors(const Colors& src, Colors& dst, const KMSize& srcSize, const KMSize& dstSize,
                           const KMPosition& srcPos, const KMPosition& dstPos, const KMSize& copySize);

    // A texture of the colours in the format, with a mip chain when
    // `mipMaps`, uploaded to the current device and left readable.
    static std::shared_ptr<Texture2D> MakeTexture2D(const Colors& src, int32_t width, int32_t height,
                                                    TextureFormat textureFormat, bool mipMaps);

    // Each pixel's R, G and B become their average (rounded down); alpha stays.
    static Colors MakeAverageIntensity(const Colors& colors);
    // A quarter turn: for a square array column x, row y goes to column width - 1 - y, row x.
    static Colors RotateColors(const Colors& src, int32_t width, int32_t height);
    static Colors FlipHorizontallyColors(const Colors& src, int32_t width, int32_t height);
    static Colors FlipVerticallyColors(const Colors& src, int32_t width, int32_t height);
    // A half turn (the array reversed).
    static Colors FlipColors(const Colors& src, int32_t width, int32_t height);

    // Spreads the colour of every opaque pixel into its transparent
    // neighbours, which stay transparent (so texture filtering at the edges
    // of cut-outs does not bleed black).
    static void DilateColors(Colors& colors, const KMSize& size);
    // R, G and B inverted; alpha kept.
    static void Negative(Colors& colors);

    // Fills a border of `border` pixels around the inner image from the
    // opposite side of the inner image. A border that leaves no inner image
    // (2 x border at least the width or height) changes nothing.
    static void WrapBorder(Colors& colors, const KMSize& size, int32_t border, bool leftRight, bool topBottom);
    // Fills the border with the nearest edge pixel of the inner image; each
    // corner flag fills that corner with the inner image's corner pixel.
    static void ClampBorder(Colors& colors, const KMSize& size, int32_t border, bool leftRight, bool topBottom,
                            bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

    // A copy in which palette index 255 becomes `replaceWith`.
    static KMBitmap ChangeMask(const KMBitmap& srcBitmap, uint8_t replaceWith);
    // A copy with the clothing (96-111) or metal (112-127) indices dyed.
    static KMBitmap ChangeDye(const KMBitmap& srcBitmap, DyeColors dye, DyeTargets target);
    static std::optional<ColorTable> GetDyeColorTable(DyeColors dye, DyeTargets target);
    static ColorTable GetMetalColorTable(MetalTypes metalType);
    static DyeColors GetMetalDyeColor(MetalTypes metalType);

    static Colors Sharpen(const Colors& colors, int32_t width, int32_t height);
    // Edge strength of the grey image: R = G = B = vertical + horizontal
    // Sobel response (at most 255), alpha 255.
    static Colors GetBumpMap(const Colors& colors, int32_t width, int32_t height);
    // A normal map of a bump map: the normal's x in alpha and its inverted y
    // in R, G and B.
    static Colors ConvertBumpToNormals(const Colors& colors, int32_t width, int32_t height, float strength);

    // The 16 x 16 cell of a glyph (top row first): backColor where the glyph
    // has no ink, textColor where it has. sizeOut is (0, 0, glyph width,
    // font height). A glyph the font lacks gives an empty cell of backColor
    // and width 0.
    static Colors GetGlyphColors(const FntFile& fntFile, int32_t index, const Color& backColor,
                                 const Color& textColor, Rect& sizeOut);
    // The glyph at its own width x the font height, rows top first or, with
    // `invertY`, bottom first. Pixels beyond the 16 x 16 cell are backColor.
    static Colors GetProportionalGlyphColors(const FntFile& fntFile, int32_t index, const Color& backColor,
                                             const Color& textColor, bool invertY);
    // A 256 x 256 ARGB32 atlas of the 240 glyphs in 16 x 16 cells, 16 to a
    // row, and each glyph's texture rectangle (upside down, so that it draws
    // the top-first cell the right way up). A font that is not loaded logs
    // an error and gives a blank atlas with empty rectangles (false).
    static bool CreateFontAtlas(const FntFile& fntFile, const Color& backColor, const Color& textColor,
                                std::shared_ptr<Texture2D>& atlasTexture, std::vector<Rect>& atlasRects);

private:
    // Throws std::invalid_argument unless the array holds width x height pixels.
    static void RequireSize(const Colors& colors, int32_t width, int32_t height, const char* operation);
};

} // namespace km
