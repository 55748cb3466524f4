#pragma once

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace km {

// Layers of equal-sized 2D pictures sampled as one texture (terrain tiles).
// Pixels stay readable on the CPU, bottom row first in each layer.
class TextureArray final : public Texture
{
public:
    TextureArray(int32_t width, int32_t height, int32_t layers, TextureFormat format, bool mipChain);

    TextureFormat format() const { return format_; }
    int32_t layerCount() const { return depth(); }
    // Throws std::out_of_range for a missing layer, std::invalid_argument for a wrong count.
    void SetPixels32(int32_t layer, const std::vector<Color32>& pixels);
    std::vector<Color32> GetPixels32(int32_t layer) const;
    // Every layer, layer 0 first.
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Marks the layers for upload (they are uploaded when next used).
    void Upload() { MarkChanged(); }

private:
    size_t LayerOffset(int32_t layer) const;

    TextureFormat format_;
    std::vector<Color32> pixels_;
};

} // namespace km
