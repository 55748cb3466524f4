#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace km {

// A renderer without a device: it records the calls of the last frame so
// that tests can check what was drawn.
class HeadlessRenderer final : public Renderer
{
public:
    enum class CallType
    {
        Clear,
        DrawTexture,
    };
    struct Call
    {
        CallType type;
        Color color;                // clear colour or tint
        Rect screenRect;
        Rect textureCoordinates;
        const Texture2D* texture = nullptr;
        std::string textureName;
    };

    void BeginFrame(int32_t screenWidth, int32_t screenHeight) override;
    void Clear(const Color& color) override;
    void DrawTexture(const Rect& screenRect, const Texture2D& texture, const Rect& textureCoordinates,
                     const Color& tint) override;
    void EndFrame() override;
    using Renderer::DrawTexture;

    // Calls of the frame in progress, or of the last finished frame.
    const std::vector<Call>& calls() const { return calls_; }
    int32_t framesRendered() const { return framesRendered_; }

private:
    std::vector<Call> calls_;
    int32_t framesRendered_ = 0;
};

} // namespace km
