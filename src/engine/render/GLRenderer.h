#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <unordered_map>

namespace km {

// The OpenGL 3.3 core renderer. Needs a current context (made by Window).
// Textures are uploaded on first use and again when their version changes.
class GLRenderer final : public Renderer
{
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void BeginFrame(int32_t screenWidth, int32_t screenHeight) override;
    void Clear(const Color& color) override;
    void DrawTexture(const Rect& screenRect, const Texture2D& texture, const Rect& textureCoordinates,
                     const Color& tint) override;
    void EndFrame() override;
    using Renderer::DrawTexture;

private:
    struct CachedTexture
    {
        uint32_t name = 0;
        uint32_t version = 0;
        int32_t lastUsedFrame = 0;
    };
    uint32_t Upload(const Texture2D& texture);

    uint32_t program_ = 0;
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    int32_t screenSizeLocation_ = -1;
    int32_t tintLocation_ = -1;
    int32_t width_ = 1;
    int32_t height_ = 1;
    int32_t frame_ = 0;
    std::unordered_map<uint64_t, CachedTexture> textures_; // by texture id
};

} // namespace km
