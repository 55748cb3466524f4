#pragma once

#include <cstdint>

namespace km {

// Pixel formats of CPU-side textures. On the device every format is 8 bits a
// channel; the 4-bit formats are quantised when pixels are set. The names say
// the order of the channels in the raw data (LoadRawTextureData).
enum class TextureFormat
{
    RGBA32,
    ARGB32,
    RGBA4444,
    ARGB4444,
};

enum class FilterMode
{
    Point,
    Bilinear,
    Trilinear,
};

enum class TextureWrapMode
{
    Repeat,
    Clamp,
    Mirror,
};

enum class TextureDimension
{
    Tex2D,
    Tex2DArray,
    Tex3D,
};

// Bytes of one pixel in the raw data of a format.
constexpr int32_t BytesPerPixel(TextureFormat format)
{
    return format == TextureFormat::RGBA4444 || format == TextureFormat::ARGB4444 ? 2 : 4;
}

} // namespace km
