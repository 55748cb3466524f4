/*
 * Converts pixels between Color32 and the packed bytes of a texture format, and flips row order in
 * place. Encode and Quantize share the same rounding to 4 bits, so encoding to a 16-bit format and
 * decoding again gives the colours Quantize gives. The functions keep no state, and the bytes have
 * no header or row padding.
 */
#include "engine/render/PixelFormat.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace km {

namespace {

// Adding 127, half the divisor, makes the integer division round to the nearest step: 8 gives 247
// / 255 = 0, while 9 gives 262 / 255 = 1.
constexpr uint8_t To4(uint8_t v) { return static_cast<uint8_t>((v * 15 + 127) / 255); }
// The mask lets callers pass a shifted value with higher channels still in it. Times 17 maps 0 to
// 0 and 15 to exactly 255.
constexpr uint8_t From4(uint32_t v) { return static_cast<uint8_t>((v & 0xF) * 17); }

} // namespace

void PixelFormat::Quantize(std::span<Color32> pixels, TextureFormat format)
{
    // Four-byte formats keep the full 8 bits of each channel, so there is nothing to round.
    if (BytesPerPixel(format) == 4)
        return;
    for (Color32& p : pixels)
        p = {From4(To4(p.r)), From4(To4(p.g)), From4(To4(p.b)), From4(To4(p.a))};
}

std::vector<Color32> PixelFormat::Decode(std::span<const uint8_t> bytes, TextureFormat format)
{
    const size_t size = static_cast<size_t>(BytesPerPixel(format));
    if (bytes.size() % size != 0)
        throw std::invalid_argument("Raw texture data of " + std::to_string(bytes.size()) +
                                    " bytes is not a whole number of pixels");
    std::vector<Color32> pixels(bytes.size() / size);
    const uint8_t* b = bytes.data();
    for (Color32& p : pixels)
    {
        switch (format)
        {
        case TextureFormat::RGBA32: p = {b[0], b[1], b[2], b[3]}; break;
        case TextureFormat::ARGB32: p = {b[1], b[2], b[3], b[0]}; break;
        case TextureFormat::RGBA4444:
        {
            // Bytes 0x34, 0x12 make v = 0x1234, which as RGBA4444 decodes to red 17, green 34,
            // blue 51 and alpha 68.
            const uint32_t v = b[0] | (b[1] << 8);
            p = {From4(v >> 12), From4(v >> 8), From4(v >> 4), From4(v)};
            break;
        }
        case TextureFormat::ARGB4444:
        {
            const uint32_t v = b[0] | (b[1] << 8);
            p = {From4(v >> 8), From4(v >> 4), From4(v), From4(v >> 12)};
            break;
        }
        }
        b += size;
    }
    return pixels;
}

std::vector<uint8_t> PixelFormat::Encode(std::span<const Color32> pixels, TextureFormat format)
{
    std::vector<uint8_t> bytes(pixels.size() * static_cast<size_t>(BytesPerPixel(format)));
    uint8_t* b = bytes.data();
    for (const Color32& p : pixels)
    {
        switch (format)
        {
        case TextureFormat::RGBA32: *b++ = p.r; *b++ = p.g; *b++ = p.b; *b++ = p.a; break;
        case TextureFormat::ARGB32: *b++ = p.a; *b++ = p.r; *b++ = p.g; *b++ = p.b; break;
        case TextureFormat::RGBA4444:
        case TextureFormat::ARGB4444:
        {
            const uint32_t r = To4(p.r), g = To4(p.g), bl = To4(p.b), a = To4(p.a);
            const uint32_t v = format == TextureFormat::RGBA4444 ? (r << 12 | g << 8 | bl << 4 | a)
                                                                 : (a << 12 | r << 8 | g << 4 | bl);
            *b++ = static_cast<uint8_t>(v & 0xFF);
            *b++ = static_cast<uint8_t>(v >> 8);
            break;
        }
        }
    }
    return bytes;
}

void PixelFormat::FlipRows(std::span<Color32> pixels, int32_t width, int32_t height)
{
    const size_t w = static_cast<size_t>(width);
    // The span must hold width x height pixels. The middle row of an odd height stays in place,
    // and a height of 0 or 1 swaps nothing.
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top * w),
                         pixels.begin() + static_cast<ptrdiff_t>((top + 1) * w),
                         pixels.begin() + static_cast<ptrdiff_t>(bottom * w));
}

} // namespace km
