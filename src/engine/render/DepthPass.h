#pragma once

#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <span>

namespace km {

class GraphicsDevice;
class Material;
class RenderTexture;
struct CameraUniforms;
struct RenderItem;

// Draws objects into a target as depth only: shadow maps and camera depth
// textures. Shaders that can do so declare the keyword KM_DEPTH_PASS, under
// which their fragment stage writes gl_FragCoord.z packed into RGBA8 (see
// the lighting include); the target is cleared to white, the farthest depth.
class DepthPass
{
public:
    static constexpr const char* Keyword = "KM_DEPTH_PASS";

    // True for materials whose shader has a depth variant and that neither
    // blend nor leave depth unwritten.
    static bool CanDraw(const Material& material);
    // Draws each item that CanDraw; returns how many were drawn.
    // `twoSidedCasters`: items casting two-sided shadows draw without culling.
    static int32_t Draw(GraphicsDevice& device, RenderTexture& target, uint32_t viewId, const Matrix4x4& view,
                        const Matrix4x4& projection, const CameraUniforms& uniforms,
                        std::span<const RenderItem* const> items, bool twoSidedCasters);
};

} // namespace km
