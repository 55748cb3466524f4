#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace km {

namespace {

int32_t CheckedSize(int32_t value, const char* what)
{
    if (value <= 0 || value > 16384)
        throw std::invalid_argument(std::string("Texture ") + what + " must be 1 to 16384, not " + std::to_string(value));
    return value;
}

uint64_t NextTextureId()
{
    static std::atomic<uint64_t> next{0};
    return ++next;
}

} // namespace

Texture2D::Texture2D(int32_t width, int32_t height)
    : width_(CheckedSize(width, "width")), height_(CheckedSize(height, "height")),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)), id_(NextTextureId())
{
}

Texture2D::Texture2D(int32_t width, int32_t height, std::vector<Color32> pixels) : Texture2D(width, height)
{
    SetPixels32(std::move(pixels));
}

Color32 Texture2D::GetPixel32(int32_t x, int32_t y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color32& color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels)
{
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument("Texture pixel count " + std::to_string(pixels.size()) + " does not match " +
                                    std::to_string(width_) + " x " + std::to_string(height_));
    pixels_ = std::move(pixels);
}

} // namespace km
