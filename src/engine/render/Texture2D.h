#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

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
};

// A texture's pixels in main memory, bottom row first. A renderer uploads it
// on first use and again after Apply().
class Texture2D
{
public:
    Texture2D(int32_t width, int32_t height);
    Texture2D(int32_t width, int32_t height, std::vector<Color32> pixels);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; ++version_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; ++version_; }

    // Pixel (x, y), y = 0 at the bottom; outside the texture the edge pixel is used.
    Color32 GetPixel32(int32_t x, int32_t y) const;
    Color GetPixel(int32_t x, int32_t y) const { return GetPixel32(x, y); }
    void SetPixel(int32_t x, int32_t y, const Color32& color);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Replaces every pixel; the count must be width x height.
    void SetPixels32(std::vector<Color32> pixels);
    // Marks the pixels changed so that renderers upload them again.
    void Apply() { ++version_; }
    uint32_t version() const { return version_; }
    // Unique for the life of the program (renderers key their uploads by it).
    uint64_t id() const { return id_; }

private:
    int32_t width_;
    int32_t height_;
    std::vector<Color32> pixels_;
    std::string name_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint32_t version_ = 1;
    uint64_t id_;
};

} // namespace km
