/*
 * Renders a list of items through the ordinary camera and draw calls of the device, with a global
 * shader keyword switched on so that shaders write depth as colour. CanDraw filters the items, and
 * Draw returns how many passed.
 */
#include "engine/render/DepthPass.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderUniforms.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"

namespace km {

bool DepthPass::CanDraw(const Material& material)
{
    const Shader* shader = material.shader().get();
    // A negative index means that the shader doesn't declare the keyword; drawn anyway, it would
    // write its normal colours into the depth picture.
    if (!shader || shader->KeywordIndex(Keyword) < 0)
        return false;
    const RenderState state = material.renderState();
    return !state.blends() && state.zWrite;
}

int32_t DepthPass::Draw(GraphicsDevice& device, RenderTexture& target, uint32_t viewId, const Matrix4x4& view,
                        const Matrix4x4& projection, const CameraUniforms& uniforms,
                        std::span<const RenderItem* const> items, bool twoSidedCasters)
{
    CameraSetup setup;
    setup.camera = viewId;
    setup.target = &target;
    setup.clear = ClearFlags::ColorAndDepth;
    // Depth is stored in the colour channels, so the colour clear sets the farthest value where
    // nothing is drawn.
    setup.clearColor = Color::white();
    setup.view = view;
    setup.projection = projection;
    setup.uniforms = &uniforms;
    device.BeginCamera(setup);
    ShaderGlobals::SetKeyword(Keyword, true);
    DrawUniforms noLights;
    noLights.receiveShadows = false;
    int32_t drawn = 0;
    for (const RenderItem* item : items)
    {
        if (!CanDraw(*item->material))
            continue;
        DrawCall draw{item->mesh, item->subMesh, item->material, item->matrix, item->object, item->layer};
        draw.properties = item->properties;
        draw.uniforms = &noLights;
        draw.twoSided = twoSidedCasters && item->castShadows == ShadowCastingMode::TwoSided;
        device.Draw(draw);
        ++drawn;
    }
    // The keyword is global: left on, it would carry over into draws made after this pass.
    ShaderGlobals::SetKeyword(Keyword, false);
    return drawn;
}

} // namespace km
