#pragma once

#include "engine/math/Color32.h"
#include "engine/render/TextureFormat.h"

#include <cstdint>
#include <span>
#include <vector>

namespace km {

// Conversions between Color32 pixels and the raw bytes of a texture format.
class PixelFormat
{
public:
    // Rounds every channel to what the format keeps (4-bit formats: the
    // nearest of 0, 17, 34 ... 255).
    static void Quantize(std::span<Color32> pixels, TextureFormat format);
    // Raw data (16-bit formats little-endian, first channel in the high bits)
    // to pixels; the byte count must be pixelCount x BytesPerPixel(format).
    static std::vector<Color32> Decode(std::span<const uint8_t> bytes, TextureFormat format);
    static std::vector<uint8_t> Encode(std::span<const Color32> pixels, TextureFormat format);
    // Turns rows bottom-up into top-down and back (in place).
    static void FlipRows(std::span<Color32> pixels, int32_t width, int32_t height);
};

} // namespace km
