#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace km {

// One character of a distance-field font, in the font's units (pixels at its
// point size), y up from the baseline.
struct SdfGlyph
{
    char32_t code = 0;
    // Atlas page the glyph is on.
    int32_t page = 0;
    // The glyph's box on its page, in texels from the page's bottom-left
    // corner (divide by the atlas size for texture coordinates). The box is
    // the glyph's metric box; the field's margin lies around it.
    Rect rect;
    // Bearings: from the pen to the box's left edge, from the baseline to its top edge.
    Vector2 offset;
    // The metric box's width and height.
    Vector2 size;
    float advance = 0.0f;
};

} // namespace km
