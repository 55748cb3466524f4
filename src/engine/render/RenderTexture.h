#pragma once

#include "engine/render/Texture.h"

#include <cstdint>

namespace km {

// A texture drawn into on the device: an ARGB32 colour buffer with an
// optional depth buffer (0, 16, or 24 bits with 8 of stencil). Created on the
// device at first use or by Create(); its pixels come back only by read-back.
class RenderTexture final : public Texture
{
public:
    // Throws std::invalid_argument for a depth other than 0, 16 or 24.
    RenderTexture(int32_t width, int32_t height, int32_t depthBits);

    bool isRenderTarget() const override { return true; }
    int32_t depthBits() const { return depthBits_; }
    bool hasStencil() const { return depthBits_ == 24; }

    // Creates the device buffers now (they are created on first use too).
    bool Create();
    bool IsCreated() const;
    // Frees the device buffers; the next use creates them again.
    void Release();

    // The target drawing goes to; nullptr is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

private:
    int32_t depthBits_;
};

} // namespace km
