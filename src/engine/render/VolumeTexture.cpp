/*
 * Keeps a cube of texels on the CPU, replaced as a whole by SetPixels32, which marks the texture
 * as changed, and read one texel at a time.
 */
#include "engine/render/VolumeTexture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace km {

VolumeTexture::VolumeTexture(int32_t size)
    : Texture(TextureDimension::Tex3D, size, size, std::min(size, 2048), false),
      pixels_(static_cast<size_t>(size) * static_cast<size_t>(size) * static_cast<size_t>(size))
{
    SetFilterMode(FilterMode::Point);
    SetWrapMode(TextureWrapMode::Clamp);
}

void VolumeTexture::SetPixels32(std::vector<Color32> pixels)
{
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument("Volume texture of " + std::to_string(size()) + "³ texels given " +
                                    std::to_string(pixels.size()));
    pixels_ = std::move(pixels);
    MarkChanged();
}

Color32 VolumeTexture::GetPixel32(int32_t x, int32_t y, int32_t z) const
{
    const size_t s = static_cast<size_t>(size());
    x = std::clamp(x, 0, size() - 1);
    y = std::clamp(y, 0, size() - 1);
    z = std::clamp(z, 0, size() - 1);
    // With size 16, texel (1, 2, 3) is at (3 * 16 + 2) * 16 + 1 = 801. The clamping above makes
    // coordinates outside the cube read its nearest face.
    return pixels_[(static_cast<size_t>(z) * s + static_cast<size_t>(y)) * s + static_cast<size_t>(x)];
}

} // namespace km
