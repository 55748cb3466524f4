#pragma once

#include "engine/math/Matrix4x4.h"

#include <memory>
#include <vector>

namespace km {

class Camera;
class GraphicsDevice;
class Light;
class RenderTexture;
struct CameraUniforms;
struct RenderItem;

// The shadow map of a directional light for one camera: an orthographic
// view along the light that holds the part of the camera's view within the
// shadow distance (RenderQuality), snapped to whole texels so that shadows
// stand still while the camera moves, and stretched back towards the light
// to take in every caster that may throw a shadow into it.
class ShadowMap
{
public:
    // Draws the casters among `items` and fills the shadow values of
    // `uniforms`; false (and no shadows in `uniforms`) when nothing casts or
    // the distance is 0.
    bool Render(GraphicsDevice& device, const Camera& camera, const Light& light,
                const std::vector<RenderItem>& items, CameraUniforms& uniforms);
    const std::shared_ptr<RenderTexture>& texture() const { return target_; }
    int32_t castersDrawn() const { return castersDrawn_; }
    void Release() { target_.reset(); }

private:
    std::shared_ptr<RenderTexture> target_;
    std::vector<const RenderItem*> casters_;
    int32_t castersDrawn_ = 0;
};

} // namespace km
