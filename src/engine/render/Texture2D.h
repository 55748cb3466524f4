#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace km {

// Pixels for one rectangle of a texture (rows from the bottom, width x height of them).
struct TextureRegion
{
    PixelRect rect;
    std::span<const Color32> pixels;
};

// A 2D texture with its pixels in main memory, bottom row first. Every pixel
// change marks it for upload: the device uploads it when next used, or at
// once through Upload().
class Texture2D final : public Texture
{
public:
    Texture2D(int32_t width, int32_t height);
    Texture2D(int32_t width, int32_t height, std::vector<Color32> pixels);
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, bool linear = false);
    // Devices that still have to read the pixels read them first.
    ~Texture2D() override;
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    // A texture whose pixels live on the device only: not readable from the
    // start and filled by UploadRegions, so that a large, mostly empty one
    // (an atlas) never takes its size in main memory.
    static std::shared_ptr<Texture2D> DeviceOnly(int32_t width, int32_t height, TextureFormat format,
                                                 bool mipChain);

    TextureFormat format() const { return format_; }
    // Colour values are linear (not sRGB); kept for the shaders that care.
    bool linear() const { return linear_; }
    // False once the pixels were released by Upload(.., true).
    bool isReadable() const { return readable_; }

    // Pixel (x, y), y = 0 at the bottom; outside the texture the edge pixel is used.
    Color32 GetPixel32(int32_t x, int32_t y) const;
    Color GetPixel(int32_t x, int32_t y) const { return GetPixel32(x, y); }
    // Sets one pixel (quantised to the format); outside the texture nothing happens.
    void SetPixel(int32_t x, int32_t y, const Color32& color);
    const std::vector<Color32>& GetPixels32() const;
    // Replaces every pixel; the count must be width x height.
    void SetPixels32(std::vector<Color32> pixels);
    // Raw bytes in this texture's format, bottom row first.
    void LoadRawTextureData(std::span<const uint8_t> bytes);
    std::vector<uint8_t> GetRawTextureData() const;
    // New size (and format); the pixels become transparent black.
    void Reinitialize(int32_t width, int32_t height, TextureFormat format, bool mipChain);
    // Replaces size and pixels with a decoded PNG or JPEG (format RGBA32).
    // Returns false, leaving the texture as it was, when the bytes are no image.
    bool LoadImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // Uploads the pixels to the current graphics device now. `updateMips`
    // rebuilds the mip chain from level 0; `makeNoLongerReadable` frees the
    // CPU pixels afterwards (the texture can then only be drawn).
    void Upload(bool updateMips = true, bool makeNoLongerReadable = false);
    // Uploads transparent black with the regions' pixels over it (each
    // quantised to the format; regions must lie inside the texture) to the
    // current graphics device now, rebuilding the mip chain; no pixels are
    // kept. For a texture that is not readable (DeviceOnly); throws
    // std::logic_error for one that is, and std::invalid_argument for a
    // region outside it or with the wrong number of pixels.
    void UploadRegions(std::span<const TextureRegion> regions);
    // Whether the next upload rebuilds the mip chain.
    bool updatesMips() const { return updateMips_; }

private:
    void RequireReadable() const;

    TextureFormat format_ = TextureFormat::RGBA32;
    bool linear_ = false;
    bool readable_ = true;
    bool updateMips_ = true;
    std::vector<Color32> pixels_;
};

} // namespace km
