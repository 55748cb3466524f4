#pragma once

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace km {

// A cube of size x size x size texels (colour look-up tables), point-filtered
// and clamped unless set otherwise. Pixels run x fastest, then y, then z.
class VolumeTexture final : public Texture
{
public:
    explicit VolumeTexture(int32_t size);

    int32_t size() const { return width(); }
    // Throws std::invalid_argument unless the count is size³.
    void SetPixels32(std::vector<Color32> pixels);
    const std::vector<Color32>& pixels() const { return pixels_; }
    Color32 GetPixel32(int32_t x, int32_t y, int32_t z) const;
    void Upload() { MarkChanged(); }

private:
    std::vector<Color32> pixels_;
};

} // namespace km
