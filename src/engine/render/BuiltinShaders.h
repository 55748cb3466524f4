#pragma once

#include <memory>

namespace km {

class Shader;

// Shaders the devices draw with themselves, built into the program so that
// the 2D pass and plain blits work without the asset folder.
class BuiltinShaders
{
public:
    // The 2D pass: _MainTex in the pixel rectangle _GuiRect (x, y, width,
    // height from the target's top-left) at UVs _GuiUV, times _Color, blended.
    static const std::shared_ptr<Shader>& Gui();
    // Batched 2D quads: _MainTex times the vertex colour km_Color, positions
    // in pixels through km_MatrixVP, blended.
    static const std::shared_ptr<Shader>& GuiQuads();
    // A plain copy of _MainTex over a quad (used by blits without a material).
    static const std::shared_ptr<Shader>& BlitCopy();
};

} // namespace km
