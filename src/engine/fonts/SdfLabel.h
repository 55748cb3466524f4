#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <string_view>

namespace km {

class Material;
class SdfFontAsset;

// Text in a rect in the GUI's default style, drawn with a built-in
// distance-field font: "Fonts/FONT0003-SDF" with the "Korvanmere/SDFFont"
// shader, 14 pixels, white unless a colour is given, words wrapped at the
// rect's width, lines from its top, clipped to it. GuiLabel draws this way
// while no other drawer is set. Draws nothing (and says so once) when the
// font or shader is missing; outside the repaint it does nothing.
class SdfLabel
{
public:
    static constexpr float DefaultPixelSize = 14.0f;

    static void Draw(const Rect& rect, std::string_view text, const Color& color = Color::white(),
                     float pixelSize = DefaultPixelSize);
    // The default font and material, loaded on first use; nullptr when missing.
    static SdfFontAsset* defaultFont();
    static const Material* defaultMaterial();
};

} // namespace km
