#pragma once

#include "engine/render/TextureFormat.h"

#include <cstdint>

namespace km {

// The pixel formats the texture builders may be asked for.
enum class SupportedAlphaTextureFormats : int32_t
{
    RGBA444 = 0,
    ARGB444 = 1,
    RGBA32 = 2,
    ARGB32 = 3,
};

// The engine pixel format of a supported format; any other value is RGBA32.
constexpr TextureFormat ParseTextureFormat(SupportedAlphaTextureFormats format)
{
    switch (format)
    {
    case SupportedAlphaTextureFormats::RGBA444:
        return TextureFormat::RGBA4444;
    case SupportedAlphaTextureFormats::ARGB444:
        return TextureFormat::ARGB4444;
    case SupportedAlphaTextureFormats::ARGB32:
        return TextureFormat::ARGB32;
    case SupportedAlphaTextureFormats::RGBA32:
        break;
    }
    return TextureFormat::RGBA32;
}

} // namespace km
