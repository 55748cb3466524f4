#pragma once

#include "engine/render/GpuResource.h"
#include "engine/render/TextureFormat.h"

#include <cstdint>

namespace km {

// What every texture has: size, dimension and sampling state. Changing the
// sampling state bumps samplerVersion() only, so devices update the sampler
// without uploading the pixels again.
class Texture : public GpuResource
{
public:
    // The largest width or height a texture may have.
    static constexpr int32_t MaxSide = 16384;

    virtual ~Texture() = default;

    TextureDimension dimension() const { return dimension_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Layers of an array, depth of a volume, 1 for a 2D texture.
    int32_t depth() const { return depth_; }
    // Levels of the mip chain (1 without mip maps).
    int32_t mipmapCount() const { return mipmapCount_; }
    // Render targets are drawn into on the device and have no CPU pixels.
    virtual bool isRenderTarget() const { return false; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; ++samplerVersion_; }
    TextureWrapMode wrapModeU() const { return wrapU_; }
    TextureWrapMode wrapModeV() const { return wrapV_; }
    TextureWrapMode wrapModeW() const { return wrapW_; }
    // The wrap mode of the first axis (all axes are set alike by SetWrapMode).
    TextureWrapMode wrapMode() const { return wrapU_; }
    void SetWrapMode(TextureWrapMode mode) { wrapU_ = wrapV_ = wrapW_ = mode; ++samplerVersion_; }
    void SetWrapModeU(TextureWrapMode mode) { wrapU_ = mode; ++samplerVersion_; }
    void SetWrapModeV(TextureWrapMode mode) { wrapV_ = mode; ++samplerVersion_; }
    void SetWrapModeW(TextureWrapMode mode) { wrapW_ = mode; ++samplerVersion_; }
    // 1 (off) to 16; devices without anisotropic filtering ignore it.
    int32_t anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int32_t level);
    // Added to the mip level the device picks (negative: sharper).
    float mipMapBias() const { return mipMapBias_; }
    void SetMipMapBias(float bias) { mipMapBias_ = bias; ++samplerVersion_; }
    uint32_t samplerVersion() const { return samplerVersion_; }

    // Bytes the device holds for the texture (8 bits a channel, mips included).
    int64_t deviceBytes() const;

protected:
    // Sizes must be 1 to 16384 (depth 1 to 2048); throws std::invalid_argument otherwise.
    Texture(TextureDimension dimension, int32_t width, int32_t height, int32_t depth, bool mipChain);
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    void SetSize(int32_t width, int32_t height, int32_t depth, bool mipChain);

private:
    TextureDimension dimension_;
    int32_t width_ = 1;
    int32_t height_ = 1;
    int32_t depth_ = 1;
    int32_t mipmapCount_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapU_ = TextureWrapMode::Repeat;
    TextureWrapMode wrapV_ = TextureWrapMode::Repeat;
    TextureWrapMode wrapW_ = TextureWrapMode::Repeat;
    int32_t anisoLevel_ = 1;
    float mipMapBias_ = 0.0f;
    uint32_t samplerVersion_ = 1;
};

} // namespace km
