#pragma once

#include "engine/gui/GuiEvent.h"
#include "engine/gui/ScaleMode.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/GuiQuad.h"

#include <cstdint>
#include <optional>
#include <span>

namespace km {

class Material;
class Texture;

// The immediate-mode 2D drawing pass, used from Component::OnDrawGui. Every
// frame each component sees the frame's input events, a layout event and a
// repaint event; drawing calls count only in the repaint (elsewhere they do
// nothing). Rects are pixels from the active target's top-left corner (the
// screen, or the render texture made active with RenderTexture::SetActive);
// texture coordinates run 0..1 from the texture's bottom-left corner, so a
// negative UV width mirrors and a negative rect height flips. Quads are
// batched: draws one after another with the same texture, material,
// blending and scissor go to the device as one draw.
//
// GUI depth: each component keeps the depth it set last (0 unless it sets
// one); in the repaint the components draw from the highest depth to the
// lowest, so a lower depth ends on top (creation order among equals). The
// depth a component sets during the layout event orders that frame's
// repaint; one set only in the repaint (OnDrawGui() without the event)
// orders the repaints from the next frame on.
class Gui
{
public:
    // The event being handled; a repaint outside the pass.
    static const GuiEvent& currentEvent();
    // True while drawing counts: in the repaint event.
    static bool repainting();

    static int32_t depth();
    static void SetDepth(int32_t depth);
    // Multiplies every tint; white at the start of each component's call.
    static const Color& color();
    static void SetColor(const Color& color);

    // The texture into the rect with the scale mode; `imageAspect` 0 takes
    // the texture's width / height. Tinted with color().
    static void DrawTexture(const Rect& position, const Texture& texture, ScaleMode scaleMode = ScaleMode::StretchToFill,
                            bool alphaBlend = true, float imageAspect = 0.0f);
    // The same tinted with `tint` times color().
    static void DrawTexture(const Rect& position, const Texture& texture, ScaleMode scaleMode, bool alphaBlend,
                            float imageAspect, const Color& tint);
    // The part `texCoords` of the texture into the rect (UVs beyond 0..1 repeat
    // or clamp as the texture's wrap mode says).
    static void DrawTextureWithTexCoords(const Rect& position, const Texture& texture, const Rect& texCoords,
                                         bool alphaBlend = true);
    static void DrawTextureWithTexCoords(const Rect& position, const Texture& texture, const Rect& texCoords,
                                         bool alphaBlend, const Color& tint);
    // Screen-space drawing with a material: its shader draws the part
    // `texCoords` of `texture` (its _MainTex; nullptr keeps the material's)
    // into the rect, with the tint as vertex colour (see GuiQuadStyle).
    static void DrawTexture(const Rect& position, const Texture* texture, const Rect& texCoords, const Color& tint,
                            const Material& material);
    // Many quads of one texture and material at once (glyphs, tiles); their
    // tints are multiplied by color().
    static void DrawQuads(const Texture* texture, const Material* material, std::span<const GuiQuad> quads,
                          bool alphaBlend = true);

    // Clips the following draws to the rect (intersected with the clip
    // already in force); each Push needs its Pop. Cleared after each call.
    static void PushScissor(const Rect& rect);
    static void PopScissor();
    static std::optional<Rect> scissor();

    // The screen and source rectangles of a picture of aspect `imageAspect`
    // (width / height) drawn into `position` with the scale mode; false for
    // a mode outside the three.
    static bool CalculateScaledTextureRects(const Rect& position, ScaleMode scaleMode, float imageAspect,
                                            Rect& screenRect, Rect& sourceRect);

    // --- frame loop and test use ---
    // Makes `event` the current one; EndEvent draws what the repaint queued.
    static void BeginEvent(const GuiEvent& event);
    static void EndEvent();
    // Around each component's call: its depth going in, and out.
    static void BeginCall(int32_t depth);
    static int32_t EndCall();
    // Back to start-up state (used between tests).
    static void Reset();
};

} // namespace km
