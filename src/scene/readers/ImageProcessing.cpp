/*
 * Copies, recolours, turns and pads pixel arrays stored row by row. Operations that depend on the
 * layout first pass their arrays through RequireSize, so the index arithmetic after it can rely on
 * the array length matching the size. Copies and transforms either return a new array or write
 * into the caller's, while dilation, negation and border filling work in place. The in-place loops
 * depend on what they leave untouched: dilation never changes alpha, and border filling reads
 * pixels that must already hold their final colour. No state is kept between calls.
 */
#include "scene/readers/ImageProcessing.h"

#include "engine/render/Texture2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

// The sign test is needed besides the product: -2 x -3 would otherwise accept an array of 6
// pixels. The product is formed in 64 bits so that large sides cannot overflow. An empty array
// passes when either side is 0.
void ImageProcessing::RequireSize(const Colors& colors, int32_t width, int32_t height, const char* operation)
{
    if (width < 0 || height < 0 ||
        static_cast<int64_t>(colors.size()) != static_cast<int64_t>(width) * static_cast<int64_t>(height))
        throw std::invalid_argument(fmt::format("{0}: an array of {1} pixels is not {2} x {3}", operation,
                                                colors.size(), width, height));
}

// The lower bound is tested first, so with min above max a value below min gives min, even though
// that exceeds max.
int32_t ImageProcessing::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

// ------------------------------------------------------------------ copies

void ImageProcessing::InsertColors(const Colors& src, Colors& dst, int32_t xPos, int32_t yPos, int32_t srcWidth,
                                   int32_t srcHeight, int32_t dstWidth, int32_t dstHeight)
{
    // The whole source is offered for copying; CopyColors cuts off what falls outside dst, so xPos
    // and yPos may be negative or beyond the far edge.
    CopyColors(src, dst, KMSize(srcWidth, srcHeight), KMSize(dstWidth, dstHeight), KMPosition(0, 0),
               KMPosition(xPos, yPos), KMSize(srcWidth, srcHeight));
}

// Clips the rectangle once, as offsets relative to its own corner, and then copies whole row
// pieces without testing single pixels. The offsets are 64-bit, so negating or subtracting extreme
// positions cannot overflow.
void ImageProcessing::CopyColors(const Colors& src, Colors& dst, const KMSize& srcSize, const KMSize& dstSize,
                                 const KMPosition& srcPos, const KMPosition& dstPos, const KMSize& copySize)
{
    RequireSize(src, srcSize.Width, srcSize.Height, "CopyColors");
    RequireSize(dst, dstSize.Width, dstSize.Height, "CopyColors");
    // The copied columns and rows that lie inside both arrays.
    const int64_t col0 = std::max<int64_t>({0, -static_cast<int64_t>(srcPos.X), -static_cast<int64_t>(dstPos.X)});
    // The end is the smallest of the requested width and what remains of each array. Copying 16
    // columns from a 16-wide source to X = -3 in a 256-wide target gives col0 = 3 and col1 =
    // min(16, 16, 259) = 16, so 13 columns land in target columns 0 to 12.
    const int64_t col1 = std::min<int64_t>({copySize.Width, static_cast<int64_t>(srcSize.Width) - srcPos.X,
                                            static_cast<int64_t>(dstSize.Width) - dstPos.X});
    const int64_t row0 = std::max<int64_t>({0, -static_cast<int64_t>(srcPos.Y), -static_cast<int64_t>(dstPos.Y)});
    const int64_t row1 = std::min<int64_t>({copySize.Height, static_cast<int64_t>(srcSize.Height) - srcPos.Y,
                                            static_cast<int64_t>(dstSize.Height) - dstPos.Y});
    // Without this test std::copy would get an end before its start. Rows need no such test, as
    // the loop below does not run when row0 >= row1.
    if (col0 >= col1)
        return;
    for (int64_t row = row0; row < row1; ++row)
    {
        // Each array is stepped with its own width and position; the shared row and col0 keep both
        // sides on the same pixel of the rectangle.
        const auto from = src.begin() + ((row + srcPos.Y) * srcSize.Width + col0 + srcPos.X);
        std::copy(from, from + (col1 - col0), dst.begin() + ((row + dstPos.Y) * dstSize.Width + col0 + dstPos.X));
    }
}

std::shared_ptr<Texture2D> ImageProcessing::MakeTexture2D(const Colors& src, int32_t width, int32_t height,
                                                          TextureFormat textureFormat, bool mipMaps)
{
    // Checked before the texture is created, so a wrong size throws without leaving a texture
    // behind.
    RequireSize(src, width, height, "MakeTexture2D");
    auto texture = std::make_shared<Texture2D>(width, height, textureFormat, mipMaps);
    // The pixels must be set before Upload, which sends them to the device.
    texture->SetPixels32(src);
    texture->Upload(mipMaps, false);
    return texture;
}

// ------------------------------------------------------------------ transforms

ImageProcessing::Colors ImageProcessing::MakeAverageIntensity(const Colors& colors)
{
    Colors result(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
    {
        const Color32& c = colors[i];
        // The channels are added as int, so the sum reaches 765 without wrapping. For (10, 20, 31)
        // it is 61, which gives 20.
        const auto grey = static_cast<uint8_t>((c.r + c.g + c.b) / 3);
        result[i] = {grey, grey, grey, c.a};
    }
    return result;
}

// Reads the source straight through in runs of `height` pixels and writes each run down one result
// column, starting at the rightmost. In a 3 x 3 array the first run, pixels 0, 1, 2, lands at 2,
// 5, 8. The result is stepped by `width`, so the caller keeps using the same width and height.
ImageProcessing::Colors ImageProcessing::RotateColors(const Colors& src, int32_t width, int32_t height)
{
    RequireSize(src, width, height, "RotateColors");
    Colors result(src.size());
    // Source pixel a x height + b goes to column width - 1 - a of row b.
    const auto w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    const Color32* from = src.data();
    for (size_t a = 0; a < w; ++a)
    {
        Color32* to = result.data() + (w - 1 - a);
        for (size_t b = 0; b < h; ++b)
            to[b * w] = *from++;
    }
    return result;
}

// Reverses each row inside a copy, so the pixel at column x ends at width - 1 - x and rows keep
// their place.
ImageProcessing::Colors ImageProcessing::FlipHorizontallyColors(const Colors& src, int32_t width, int32_t height)
{
    RequireSize(src, width, height, "FlipHorizontallyColors");
    Colors result(src);
    for (int32_t y = 0; y < height; ++y)
    {
        const auto row = result.begin() + static_cast<int64_t>(y) * width;
        std::reverse(row, row + width);
    }
    return result;
}

ImageProcessing::Colors ImageProcessing::FlipVerticallyColors(const Colors& src, int32_t width, int32_t height)
{
    RequireSize(src, width, height, "FlipVerticallyColors");
    Colors result(src.size());
    for (int32_t y = 0; y < height; ++y)
    {
        const auto from = src.begin() + static_cast<int64_t>(y) * width;
        // With a height of 3, row 0 goes to row 2 and row 1 stays. Writing to a separate array
        // keeps source rows from being overwritten before they are read.
        std::copy(from, from + width, result.begin() + static_cast<int64_t>(height - 1 - y) * width);
    }
    return result;
}

ImageProcessing::Colors ImageProcessing::FlipColors(const Colors& src, int32_t width, int32_t height)
{
    RequireSize(src, width, height, "FlipColors");
    // Reversing the whole array flips both axes at once: (x, y) goes to (width - 1 - x, height - 1
    // - y).
    return Colors(src.rbegin(), src.rend());
}

void ImageProcessing::Negative(Colors& colors)
{
    for (Color32& c : colors)
        c = {static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g), static_cast<uint8_t>(255 - c.b), c.a};
}

// ------------------------------------------------------------------ dilation

void ImageProcessing::DilateColors(Colors& colors, const KMSize& size)
{
    const int32_t width = size.Width;
    const int32_t height = size.Height;
    RequireSize(colors, width, height, "DilateColors");
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            // Taken by value from the array being changed. That is sound because only pixels with
            // alpha 0 are recoloured and their alpha stays 0, so a filled neighbour is never a
            // source later and colour spreads by one pixel only.
            const Color32 source = colors[static_cast<size_t>(y) * width + x];
            if (source.a == 0)
                continue;
            // Neighbours row by row from the one below-left; opaque ones keep their colour.
            for (int32_t ny = y - 1; ny <= y + 1; ++ny)
            {
                if (ny < 0 || ny >= height)
                    continue;
                for (int32_t nx = x - 1; nx <= x + 1; ++nx)
                {
                    if (nx < 0 || nx >= width || (nx == x && ny == y))
                        continue;
                    Color32& n = colors[static_cast<size_t>(ny) * width + nx];
                    if (n.a > 0)
                        continue;
                    // Black counts as not yet filled: the first source replaces it outright
                    // instead of being halved against it. A transparent pixel that already has a
                    // colour is averaged with that colour.
                    if ((n.r | n.g | n.b) == 0)
                    {
                        n.r = source.r;
                        n.g = source.g;
                        n.b = source.b;
                    }
                    else
                    {
                        // A running average over the opaque neighbours in visiting order.
                        n.r = static_cast<uint8_t>((n.r + source.r) / 2);
                        // Later sources weigh more than earlier ones. Green values 100, 200 and 50
                        // in visiting order give 100, then 150, then 100, whereas their plain mean
                        // is 116.
                        n.g = static_cast<uint8_t>((n.g + source.g) / 2);
                        n.b = static_cast<uint8_t>((n.b + source.b) / 2);
                    }
                }
            }
        }
    }
}

// ------------------------------------------------------------------ borders

namespace {

// Whether a border leaves an inner image to take pixels from.
bool HasInnerImage(const KMSize& size, int32_t border)
{
    // The comparison is strict, so at least one inner column and row remain. A 64 x 64 image
    // accepts a border of 31 but not 32. Doubling in 64 bits keeps a huge border from overflowing.
    return border > 0 && 2 * static_cast<int64_t>(border) < size.Width &&
           2 * static_cast<int64_t>(border) < size.Height;
}

// Fills a size x size square without clipping; the caller must keep it inside the array. The
// colour comes by value, so a pixel of the same array can be passed.
void FillRect(ImageProcessing::Colors& colors, int32_t width, int32_t x0, int32_t y0, int32_t size, Color32 color)
{
    for (int32_t y = y0; y < y0 + size; ++y)
    {
        const auto row = colors.begin() + static_cast<int64_t>(y) * width + x0;
        std::fill(row, row + size, color);
    }
}

} // namespace

void ImageProcessing::WrapBorder(Colors& colors, const KMSize& size, int32_t border, bool leftRight, bool topBottom)
{
    const int32_t w = size.Width;
    const int32_t h = size.Height;
    const int32_t b = border;
    RequireSize(colors, w, h, "WrapBorder");
    if (!HasInnerImage(size, b))
        return;
    auto at = [&](int32_t x, int32_t y) -> Color32& { return colors[static_cast<size_t>(y) * w + x]; };
    if (leftRight)
    {
        // Only the inner rows are handled here. With w = 8 and b = 2 the inner columns are 2 to 5:
        // columns 0 and 1 take 4 and 5, and columns 6 and 7 take 2 and 3.
        for (int32_t y = b; y < h - b; ++y)
            for (int32_t j = 0; j < b; ++j)
            {
                at(j, y) = at(w - 2 * b + j, y);
                at(w - b + j, y) = at(b + j, y);
            }
    }
    // Must follow the left and right step: the copied rows carry their side borders along, and
    // these become the corners. Without leftRight the corners receive whatever those side columns
    // held.
    if (topBottom)
    {
        // Whole rows, so the corners wrap too.
        for (int32_t i = 0; i < b; ++i)
        {
            std::copy_n(&at(0, h - 2 * b + i), w, &at(0, i));
            std::copy_n(&at(0, b + i), w, &at(0, h - b + i));
        }
    }
}

// Every step reads only inner pixels and writes only border pixels, so the flags are independent
// and the order of the steps does not matter.
void ImageProcessing::ClampBorder(Colors& colors, const KMSize& size, int32_t border, bool leftRight,
                                  bool topBottom, bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    const int32_t w = size.Width;
    const int32_t h = size.Height;
    const int32_t b = border;
    RequireSize(colors, w, h, "ClampBorder");
    if (!HasInnerImage(size, b))
        return;
    auto at = [&](int32_t x, int32_t y) -> Color32& { return colors[static_cast<size_t>(y) * w + x]; };
    if (leftRight)
    {
        for (int32_t y = b; y < h - b; ++y)
        {
            // With w = 8 and b = 2, columns 0 and 1 repeat column 2, and columns 6 and 7 repeat
            // column 5.
            std::fill_n(&at(0, y), b, at(b, y));
            std::fill_n(&at(w - b, y), b, at(w - b - 1, y));
        }
    }
    if (topBottom)
    {
        for (int32_t i = 0; i < b; ++i)
        {
            // Covers columns b to w - b - 1 only; unlike in WrapBorder, the corners stay unchanged
            // unless their own flags are set.
            std::copy(&at(b, b), &at(w - b, b), &at(b, i));
            std::copy(&at(b, h - b - 1), &at(w - b, h - b - 1), &at(b, h - b + i));
        }
    }
    if (topLeft)
        FillRect(colors, w, 0, 0, b, at(b, b));
    if (topRight)
        FillRect(colors, w, w - b, 0, b, at(w - b - 1, b));
    if (bottomLeft)
        FillRect(colors, w, 0, h - b, b, at(b, h - b - 1));
    if (bottomRight)
        FillRect(colors, w, w - b, h - b, b, at(w - b - 1, h - b - 1));
}

} // namespace km
