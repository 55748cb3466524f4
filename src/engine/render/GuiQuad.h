#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <optional>

namespace km {

class Material;
class Texture;

// One textured quad of the 2D pass. The rect is in pixels from the target's
// top-left corner; the UVs run from the texture's bottom-left corner. A
// negative UV width mirrors the picture, a negative rect height flips it
// (the quad then extends upwards from y). The texture is multiplied by the tint.
struct GuiQuad
{
    Rect rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color tint = Color::white();
    bool operator==(const GuiQuad&) const = default;
};

// How a run of GUI quads is drawn.
struct GuiQuadStyle
{
    // The GUI depth the quads were drawn at (recorded; the GUI pass orders
    // its callers by depth before they draw).
    int32_t depth = 0;
    // nullptr: plain white (or, with a material, the material's own _MainTex).
    const Texture* texture = nullptr;
    // nullptr: the built-in GUI shader. A material's shader gets the quads in
    // pixel projection (km_MatrixVP maps pixels from the top-left to clip
    // space), the tint as km_Color, the texture as _MainTex and the scissor
    // as _ScissorRect (x, y, width, height from the top-left; the whole
    // target without one).
    const Material* material = nullptr;
    // Alpha blending of the built-in shader; off writes the texels as they
    // are. A material blends as its shader says.
    bool alphaBlend = true;
    // Pixels outside are left alone (pixels from the target's top-left).
    std::optional<Rect> scissor;
};

} // namespace km
