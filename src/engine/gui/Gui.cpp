/*
 * Keeps the state of the immediate-mode GUI pass and turns drawing calls into quads for the
 * graphics device. Drawing methods return at once outside the repaint; otherwise StyleFor supplies
 * the current depth and clip, the tint is multiplied by the current colour, and the device gets
 * both. The calls nest: BeginEvent, then BeginCall and EndCall around each component, then
 * EndEvent. All of them share one static GuiState without locking, so they belong on one thread.
 */
#include "engine/gui/Gui.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <vector>

namespace km {

namespace {

struct GuiState
{
    GuiEvent event;
    bool inEvent = false;
    int32_t depth = 0;
    Color color = Color::white();
    std::vector<Rect> scissors;
    std::vector<GuiQuad> tinted; // DrawQuads' scratch
};

GuiState& State()
{
    static GuiState state;
    return state;
}

// Depth and clip are read at the time of the draw, so set them before it. With no scissor pushed,
// the style keeps its own default.
GuiQuadStyle StyleFor(const Texture* texture, const Material* material, bool alphaBlend)
{
    const GuiState& s = State();
    GuiQuadStyle style;
    style.depth = s.depth;
    style.texture = texture;
    style.material = material;
    style.alphaBlend = alphaBlend;
    if (!s.scissors.empty())
        style.scissor = s.scissors.back();
    return style;
}

float AspectOf(const Texture& texture)
{
    return texture.height() > 0 ? static_cast<float>(texture.width()) / static_cast<float>(texture.height()) : 1.0f;
}

} // namespace

const GuiEvent& Gui::currentEvent() { return State().event; }

bool Gui::repainting()
{
    const GuiState& s = State();
    // A default event has the type Repaint, so the type alone would report a repaint outside the
    // pass.
    return s.inEvent && s.event.type == GuiEventType::Repaint;
}

int32_t Gui::depth() { return State().depth; }
void Gui::SetDepth(int32_t depth) { State().depth = depth; }
const Color& Gui::color() { return State().color; }
void Gui::SetColor(const Color& color) { State().color = color; }

bool Gui::CalculateScaledTextureRects(const Rect& position, ScaleMode scaleMode, float imageAspect, Rect& screenRect,
                                      Rect& sourceRect)
{
    // Cropping and fitting depend on this ratio, so for them the rect needs a height other than
    // zero; stretching ignores it.
    const float aspect = position.width / position.height;
    const bool wide = imageAspect >= aspect;
    switch (scaleMode)
    {
    case ScaleMode::StretchToFill:
        screenRect = position;
        sourceRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
        return true;
    case ScaleMode::ScaleAndCrop:
        screenRect = position;
        if (wide)
        {
            // An image of aspect 2 in a square gives f = 0.5, so the source is the middle half,
            // from x 0.25 to 0.75.
            const float f = aspect / imageAspect;
            sourceRect = Rect(0.5f - f * 0.5f, 0.0f, f, 1.0f);
        }
        else
        {
            const float g = imageAspect / aspect;
            sourceRect = Rect(0.0f, (1.0f - g) * 0.5f, 1.0f, g);
        }
        return true;
    case ScaleMode::ScaleToFit:
        if (wide)
        {
            // An image of aspect 2 fitted into 100 by 100 fills the width and gets a height of 50,
            // starting 25 pixels down.
            const float f = aspect / imageAspect;
            screenRect = Rect(position.x, position.y + position.height * (1.0f - f) * 0.5f, position.width,
                              position.height * f);
        }
        else
        {
            // An image of aspect 0.5 in the same square is 50 wide and starts 25 pixels in.
            const float g = imageAspect / aspect;
            screenRect = Rect(position.x + position.width * (1.0f - g) * 0.5f, position.y, position.width * g,
                              position.height);
        }
        sourceRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
        return true;
    }
    // Neither output rect has been written here, so a caller must not use them after false.
    return false;
}

void Gui::DrawTexture(const Rect& position, const Texture& texture, ScaleMode scaleMode, bool alphaBlend,
                      float imageAspect)
{
    DrawTexture(position, texture, scaleMode, alphaBlend, imageAspect, Color::white());
}

void Gui::DrawTexture(const Rect& position, const Texture& texture, ScaleMode scaleMode, bool alphaBlend,
                      float imageAspect, const Color& tint)
{
    if (!repainting())
        return;
    Rect screen, source;
    if (!CalculateScaledTextureRects(position, scaleMode, imageAspect > 0.0f ? imageAspect : AspectOf(texture), screen,
                                     source))
        return;
    Graphics::device().DrawGuiQuad(StyleFor(&texture, nullptr, alphaBlend), {screen, source, tint * State().color});
}

void Gui::DrawTextureWithTexCoords(const Rect& position, const Texture& texture, const Rect& texCoords, bool alphaBlend)
{
    DrawTextureWithTexCoords(position, texture, texCoords, alphaBlend, Color::white());
}

void Gui::DrawTextureWithTexCoords(const Rect& position, const Texture& texture, const Rect& texCoords, bool alphaBlend,
                                   const Color& tint)
{
    if (!repainting())
        return;
    Graphics::device().DrawGuiQuad(StyleFor(&texture, nullptr, alphaBlend), {position, texCoords, tint * State().color});
}

void Gui::DrawTexture(const Rect& position, const Texture* texture, const Rect& texCoords, const Color& tint,
                      const Material& material)
{
    if (!repainting())
        return;
    Graphics::device().DrawGuiQuad(StyleFor(texture, &material, true), {position, texCoords, tint * State().color});
}

void Gui::DrawQuads(const Texture* texture, const Material* material, std::span<const GuiQuad> quads, bool alphaBlend)
{
    if (!repainting() || quads.empty())
        return;
    GuiState& s = State();
    // The caller's quads are const, so tinting works on a copy, which white makes unnecessary. The
    // scratch vector keeps its capacity between calls, and the span refers to it only until the
    // next tinted call overwrites it.
    if (s.color != Color::white())
    {
        s.tinted.assign(quads.begin(), quads.end());
        for (GuiQuad& quad : s.tinted)
            quad.tint = quad.tint * s.color;
        quads = s.tinted;
    }
    Graphics::device().DrawGuiQuads(StyleFor(texture, material, alphaBlend), quads);
}

void Gui::PushScissor(const Rect& rect)
{
    GuiState& s = State();
    Rect clip = Rect::MinMaxRect(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax());
    if (!s.scissors.empty())
    {
        const Rect& outer = s.scissors.back();
        const float x0 = std::max(clip.xMin(), outer.xMin()), y0 = std::max(clip.yMin(), outer.yMin());
        // The max with x0 keeps the width from going negative: a clip from 150 to 200 inside an
        // outer one ending at 100 becomes 150 to 150, which is empty.
        const float x1 = std::max(x0, std::min(clip.xMax(), outer.xMax()));
        const float y1 = std::max(y0, std::min(clip.yMax(), outer.yMax()));
        clip = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // The entry is already the intersection, so the top one alone is the full clip and popping it
    // brings back the outer one. The reference to the outer clip must not be used after this, as
    // growing the vector may move its elements.
    s.scissors.push_back(clip);
}

void Gui::PopScissor()
{
    GuiState& s = State();
    if (!s.scissors.empty())
        s.scissors.pop_back();
}

std::optional<Rect> Gui::scissor()
{
    const GuiState& s = State();
    if (s.scissors.empty())
        return std::nullopt;
    return s.scissors.back();
}

void Gui::BeginEvent(const GuiEvent& event)
{
    GuiState& s = State();
    s.event = event;
    s.inEvent = true;
}

void Gui::EndEvent()
{
    GuiState& s = State();
    // Asked before inEvent is cleared, since repainting() reads it.
    if (repainting())
        Graphics::device().FlushGui();
    s.inEvent = false;
    s.event = GuiEvent{};
}

void Gui::BeginCall(int32_t depth)
{
    GuiState& s = State();
    s.depth = depth;
    // A colour or clip left by one component must not reach the next.
    s.color = Color::white();
    s.scissors.clear();
}

int32_t Gui::EndCall()
{
    GuiState& s = State();
    // What the call queued is drawn now, while the textures it used still live.
    if (repainting())
        Graphics::device().FlushGui();
    s.color = Color::white();
    s.scissors.clear();
    return s.depth;
}

void Gui::Reset() { State() = GuiState{}; }

} // namespace km
