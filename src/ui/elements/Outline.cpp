/*
 * Draws a frame as up to four stretched rectangles of a one-pixel texture tinted with the outline
 * colour. Draw first lets the base element draw, then DrawSides takes position, size and scale
 * afresh, so a moved or rescaled element needs no notification.
 */
#include "ui/elements/Outline.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

Outline::Outline()
{
    // White, because the draw multiplies by the tint: the outline colour then comes out as it is.
    outlineTexture = std::make_shared<Texture2D>(1, 1, std::vector<Color32>{Color32{255, 255, 255, 255}});
    outlineTexture->SetFilterMode(FilterMode::Point);
    outlineTexture->SetName("Outline");
}

void Outline::SetThickness(int32_t value) { outlineThickness = std::clamp(value, minThickness, maxThickness); }

void Outline::Draw()
{
    BaseScreenComponent::Draw();
    if (outlineThickness != 0 && Enabled())
        DrawSides(outlineSides);
}

void Outline::DrawSides(km::Sides sides)
{
    const Rect rect = Rectangle();
    const float x = RoundToEven(rect.x);
    const float y = RoundToEven(rect.y);
    const float w = RoundToEven(rect.width);
    const float h = RoundToEven(rect.height);
    const Vector2 s = LocalScale();
    // Each axis scales its own lines, x the upright ones and y the level ones. Halves go to the
    // even pixel: thickness 1 gives 2 pixels at scale 1.5 and also at 2.5.
    const float tx = RoundToEven(s.x * static_cast<float>(outlineThickness));
    const float ty = RoundToEven(s.y * static_cast<float>(outlineThickness));
    // The engine's texture draw multiplies by the tint as it is (no
    // half-offset colour form), so the colour goes in unchanged.
    const Rect whole(0.0f, 0.0f, 1.0f, 1.0f);
    if (HasSide(sides, km::Sides::Top))
        KorvanmereUI::DrawTextureWithTexCoords(Rect(x, y, w, ty), *outlineTexture, whole, true, outlineColor);
    if (HasSide(sides, km::Sides::Left))
        KorvanmereUI::DrawTextureWithTexCoords(Rect(x, y, tx, h), *outlineTexture, whole, true, outlineColor);
    if (HasSide(sides, km::Sides::Right))
        KorvanmereUI::DrawTextureWithTexCoords(Rect(x + w, y, tx, h), *outlineTexture, whole, true, outlineColor);
    if (HasSide(sides, km::Sides::Bottom))
        KorvanmereUI::DrawTextureWithTexCoords(Rect(x, y + h, w + ty, ty), *outlineTexture, whole, true,
                                               outlineColor);
}

} // namespace km
