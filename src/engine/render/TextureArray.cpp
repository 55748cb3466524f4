/*
 * Stores equally sized 2D layers in one block of pixels, layer after layer, with the layer count
 * kept as the texture's depth. LayerOffset checks the index and finds the start of a layer for
 * both reading and writing.
 */
#include "engine/render/TextureArray.h"

#include "engine/render/PixelFormat.h"

#include <stdexcept>
#include <string>

namespace km {

// The base has accepted all three sizes before the product is taken for the allocation.
TextureArray::TextureArray(int32_t width, int32_t height, int32_t layers, TextureFormat format, bool mipChain)
    : Texture(TextureDimension::Tex2DArray, width, height, layers, mipChain), format_(format),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(layers))
{
}

size_t TextureArray::LayerOffset(int32_t layer) const
{
    if (layer < 0 || layer >= depth())
        throw std::out_of_range("Texture array layer " + std::to_string(layer) + " of " + std::to_string(depth()));
    // Widened before multiplying, so large arrays do not overflow int. With 4 x 4 layers, layer 2
    // starts at pixel 32.
    return static_cast<size_t>(layer) * static_cast<size_t>(width()) * static_cast<size_t>(height());
}

void TextureArray::SetPixels32(int32_t layer, const std::vector<Color32>& pixels)
{
    const size_t offset = LayerOffset(layer);
    const size_t count = static_cast<size_t>(width()) * static_cast<size_t>(height());
    // Checked before the copy, since a longer vector would run on into the next layer.
    if (pixels.size() != count)
        throw std::invalid_argument("Texture array layer of " + std::to_string(pixels.size()) + " pixels; needs " +
                                    std::to_string(count));
    std::copy(pixels.begin(), pixels.end(), pixels_.begin() + static_cast<ptrdiff_t>(offset));
    // Covers this layer alone; the others were quantised when they were set.
    PixelFormat::Quantize({pixels_.data() + offset, count}, format_);
    MarkChanged();
}

// Returns a copy, so changing it does not affect the texture. The values are the quantised ones
// and may differ from those passed to SetPixels32.
std::vector<Color32> TextureArray::GetPixels32(int32_t layer) const
{
    const size_t offset = LayerOffset(layer);
    const auto begin = pixels_.begin() + static_cast<ptrdiff_t>(offset);
    return {begin, begin + static_cast<ptrdiff_t>(width()) * height()};
}

} // namespace km
