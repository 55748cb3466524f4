#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>

namespace km {

class Texture2D;

// The rendering device as the frame loop and the drawing pass see it.
// Screen rectangles are pixels with the origin at the top-left corner and y
// growing downwards; texture coordinates run 0..1 from the texture's
// bottom-left corner.
class Renderer
{
public:
    virtual ~Renderer() = default;

    // Starts a frame on a screen of the given size.
    virtual void BeginFrame(int32_t screenWidth, int32_t screenHeight) = 0;
    virtual void Clear(const Color& color) = 0;
    // Draws the part `textureCoordinates` of the texture into the screen
    // rectangle, multiplied by `tint`, alpha-blended, in call order.
    virtual void DrawTexture(const Rect& screenRect, const Texture2D& texture, const Rect& textureCoordinates,
                             const Color& tint) = 0;
    // Ends the frame (presents it on a real device).
    virtual void EndFrame() = 0;

    void DrawTexture(const Rect& screenRect, const Texture2D& texture)
    {
        DrawTexture(screenRect, texture, Rect(0.0f, 0.0f, 1.0f, 1.0f), Color::white());
    }
};

} // namespace km
