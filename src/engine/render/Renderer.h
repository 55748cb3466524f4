#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>

namespace km {

class Texture;

// The 2D drawing pass: textures drawn into rectangles of the active target
// in call order, tinted and alpha-blended. Screen rectangles are pixels with
// the origin at the top-left corner and y growing downwards; texture
// coordinates run 0..1 from the texture's bottom-left corner. It draws on the
// current graphics device (Graphics::device()).
class Renderer
{
public:
    // Frame loop use: starts and ends a frame on a screen of the given size.
    void BeginFrame(int32_t screenWidth, int32_t screenHeight);
    void EndFrame();
    // Clears colour and depth of the active target.
    void Clear(const Color& color);
    // Draws the part `textureCoordinates` of the texture into the screen
    // rectangle, multiplied by `tint`.
    void DrawTexture(const Rect& screenRect, const Texture& texture, const Rect& textureCoordinates,
                     const Color& tint);
    void DrawTexture(const Rect& screenRect, const Texture& texture)
    {
        DrawTexture(screenRect, texture, Rect(0.0f, 0.0f, 1.0f, 1.0f), Color::white());
    }
};

} // namespace km
