/*
 * Draws a bar that grows from the bottom of its rectangle, either a cut of a picture or a tinted
 * white block.
 */
#include "ui/elements/VerticalProgress.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

void VerticalProgress::SetAmount(float value) { amount = std::clamp(value, 0.0f, 1.0f); }

void VerticalProgress::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();

    const Rect rect = Rectangle();
    // A height of 25 at amount 0.5 gives 12.5, rounded to 12; the bar then starts 13 below the
    // top.
    const float height = RoundToEven(rect.height * amount);
    if (height <= 0.0f)
        return;
    const Rect bar(rect.x, rect.y + rect.height - height, rect.width, height);
    // The lower part of the picture, as much as the bar is full.
    const Rect texCoords(0.0f, 0.0f, 1.0f, amount);
    if (ProgressTexture)
    {
        KorvanmereUI::DrawTextureWithTexCoords(bar, *ProgressTexture, texCoords, false);
        return;
    }
    // White, so that the tint passed below comes out as the bar's exact colour.
    if (!colorTexture)
        colorTexture = KorvanmereUI::CreateSolidTexture(km::Color::white(), 8);
    KorvanmereUI::DrawTextureWithTexCoords(bar, *colorTexture, texCoords, false, km::Color(color));
}

} // namespace km
