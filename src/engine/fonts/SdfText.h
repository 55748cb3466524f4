#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/GuiQuad.h"

#include <string>
#include <string_view>
#include <vector>

namespace km {

class Material;
class SdfFontAsset;
struct SdfGlyph;

// One line of text in a distance-field font, laid out in pixels: the font's
// em at `pixelSize` pixels, the pen moving by each glyph's advance. A
// character the font lacks (and cannot add, for a dynamic font) shows as '?'.
class SdfText
{
public:
    // The glyph that stands for `code`: its own (added on demand), else '?',
    // else nullptr.
    static const SdfGlyph* Resolve(SdfFontAsset& font, char32_t code);
    // Quads of the line whose top-left corner (the ascender's height above
    // the baseline) is `position`, one list per atlas page; returns the width.
    static float Layout(SdfFontAsset& font, std::u32string_view text, Vector2 position, float pixelSize,
                        const Color& color, std::vector<std::vector<GuiQuad>>& quadsPerPage);
    // Draws the line through the GUI pass with the material (its shader
    // reads the field, as "Korvanmere/SDFFont" does); returns the width.
    static float Draw(SdfFontAsset& font, const Material& material, std::string_view text, Vector2 position,
                      float pixelSize, const Color& color);
    static float Measure(SdfFontAsset& font, std::string_view text, float pixelSize);
};

} // namespace km
