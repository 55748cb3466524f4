/*
 * Forwards the 2D pass to the current graphics device and keeps no state of its own.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"

namespace km {

void Renderer::BeginFrame(int32_t screenWidth, int32_t screenHeight)
{
    Graphics::device().BeginFrame(screenWidth, screenHeight);
}

void Renderer::EndFrame() { Graphics::device().EndFrame(); }

void Renderer::Clear(const Color& color) { Graphics::device().Clear(true, true, color); }

void Renderer::DrawTexture(const Rect& screenRect, const Texture& texture, const Rect& textureCoordinates,
                           const Color& tint)
{
    // The draw holds a pointer to the texture, not a share in it, so the caller must keep the
    // texture alive during the call.
    GuiDraw gui;
    gui.rect = screenRect;
    gui.texture = &texture;
    gui.uv = textureCoordinates;
    gui.tint = tint;
    Graphics::device().DrawGui(gui);
}

} // namespace km
