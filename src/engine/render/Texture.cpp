/*
 * Keeps the size, mip count and sampling state shared by all kinds of texture. Both construction
 * and resizing go through SetSize, which checks the limits, derives the mip count and marks the
 * contents as changed.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace km {

namespace {

constexpr int32_t MaxTextureSize = Texture::MaxSide;
constexpr int32_t MaxTextureDepth = 2048;

int32_t CheckedSize(int32_t value, int32_t maximum, const char* what)
{
    if (value <= 0 || value > maximum)
        throw std::invalid_argument(std::string("Texture ") + what + " must be 1 to " + std::to_string(maximum) +
                                    ", not " + std::to_string(value));
    return value;
}

} // namespace

Texture::Texture(TextureDimension dimension, int32_t width, int32_t height, int32_t depth, bool mipChain)
    : dimension_(dimension)
{
    // SetSize reads dimension_, so that has to be set first.
    SetSize(width, height, depth, mipChain);
}

void Texture::SetSize(int32_t width, int32_t height, int32_t depth, bool mipChain)
{
    width_ = CheckedSize(width, MaxTextureSize, "width");
    height_ = CheckedSize(height, MaxTextureSize, "height");
    depth_ = CheckedSize(depth, MaxTextureDepth, "depth");
    int32_t largest = std::max(width_, height_);
    // A volume's depth halves from level to level like its sides, while an array keeps all its
    // layers and so does not lengthen the chain.
    if (dimension_ == TextureDimension::Tex3D)
        largest = std::max(largest, depth_);
    // One level per halving down to 1: a largest side of 300 has bit width 9, for 300, 150, 75,
    // 37, 18, 9, 4, 2, 1.
    mipmapCount_ = mipChain ? std::bit_width(static_cast<uint32_t>(largest)) : 1;
    MarkChanged();
}

void Texture::SetAnisoLevel(int32_t level)
{
    anisoLevel_ = std::clamp(level, 1, 16);
    ++samplerVersion_;
}

// Counted in 64 bits, as a large volume passes the 32-bit range. A 4 x 4 texture with mips has 16
// + 4 + 1 texels, so 84 bytes.
int64_t Texture::deviceBytes() const
{
    int64_t total = 0;
    int64_t w = width_, h = height_, d = depth_;
    for (int32_t level = 0; level < mipmapCount_; ++level)
    {
        total += w * h * d * 4;
        w = std::max<int64_t>(1, w / 2);
        h = std::max<int64_t>(1, h / 2);
        if (dimension_ == TextureDimension::Tex3D)
            d = std::max<int64_t>(1, d / 2);
    }
    return total;
}

} // namespace km
