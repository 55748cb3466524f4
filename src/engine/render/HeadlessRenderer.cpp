/*
 * Appends each clear and texture draw to a list that BeginFrame empties, so a frame's calls stay
 * readable after EndFrame until the next one begins.
 */
#include "engine/render/HeadlessRenderer.h"

#include "engine/render/Texture2D.h"

namespace km {

void HeadlessRenderer::BeginFrame(int32_t, int32_t) { calls_.clear(); }

void HeadlessRenderer::Clear(const Color& color) { calls_.push_back({CallType::Clear, color, {}, {}, nullptr, {}}); }

void HeadlessRenderer::DrawTexture(const Rect& screenRect, const Texture2D& texture, const Rect& textureCoordinates,
                                   const Color& tint)
{
    // The name is stored beside the pointer, so it can still be read once the texture is gone.
    calls_.push_back({CallType::DrawTexture, tint, screenRect, textureCoordinates, &texture, texture.name()});
}

void HeadlessRenderer::EndFrame() { ++framesRendered_; }

} // namespace km
