/*
 * Fits an orthographic light view around the part of the camera's view that takes shadows, draws
 * the casters' depth into a square target and hands receivers the matrix and parameters to sample
 * it. Camera corners become a sphere, the sphere becomes a box in light space, and that box both
 * culls the items and sets the projection. The target is kept between calls, while the caster list
 * and count are rebuilt in each one.
 */
#include "engine/render/ShadowMap.h"

#include "engine/render/Camera.h"
#include "engine/render/DepthPass.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderUniforms.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace km {

bool ShadowMap::Render(GraphicsDevice& device, const Camera& camera, const Light& light,
                       const std::vector<RenderItem>& items, CameraUniforms& uniforms)
{
    // Cleared ahead of the early returns, so a false result leaves no values from a previous
    // camera or light.
    castersDrawn_ = 0;
    uniforms.shadowParams = Vector4(0, 0, 0, 0);
    uniforms.shadowMap = nullptr;
    const float distance = std::min(RenderQuality::shadowDistance(), camera.farClipPlane());
    if (distance <= camera.nearClipPlane())
        return false;
    int32_t size = std::min(RenderQuality::ShadowMapSize(), std::max(device.caps().maxTextureSize, 1));
    // The recorder keeps its targets on the CPU; a small map records the same commands.
    if (dynamic_cast<const RecordingDevice*>(&device))
        size = std::min(size, 64);

    // The part of the camera's view that takes shadows, as a sphere.
    Matrix4x4 projection = camera.projectionMatrix();
    // Pulling the far plane in to the shadow distance shrinks the sphere, which gives each texel
    // less ground to cover.
    if (!camera.orthographic())
        projection = Matrix4x4::Perspective(camera.fieldOfView(), camera.aspect(), camera.nearClipPlane(), distance);
    const Matrix4x4 toWorld = (projection * camera.worldToCameraMatrix()).inverse();
    Vector3 corners[8];
    Vector3 center;
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the sign on each axis, so 0 to 7 visit the eight clip space corners;
        // i = 5 gives (1, -1, 1).
        corners[i] = toWorld.MultiplyPoint({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
        center += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vector3& corner : corners)
        radius = std::max(radius, Vector3::Distance(corner, center));
    // Keeps texel above zero, since the snapping below divides by it.
    radius = std::max(radius, 1e-3f);

    const Vector3 forward = light.transform().forward();
    // LookRotation needs an up that is not parallel to forward. Within about 8 degrees of vertical
    // (0.99 is the cosine) the world's forward axis takes over.
    const Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Matrix4x4 view = Matrix4x4::Rotate(Quaternion::Inverse(Quaternion::LookRotation(forward, up)));
    Vector3 middle = view.MultiplyPoint3x4(center);
    // World size of one texel: radius 32 on a 1024 map gives 0.0625, and a middle.x of 10.1 then
    // snaps down to 10.0625.
    const float texel = 2.0f * radius / static_cast<float>(size);
    middle.x = std::floor(middle.x / texel) * texel;
    middle.y = std::floor(middle.y / texel) * texel;

    // Casters that can reach the sphere, and how far towards the light they go.
    casters_.clear();
    float nearest = middle.z - radius;
    for (const RenderItem& item : items)
    {
        if (item.castShadows == ShadowCastingMode::Off || !DepthPass::CanDraw(*item.material))
            continue;
        const Bounds box = WorldBounds(item.bounds, view);
        const Vector3 lo = box.min(), hi = box.max();
        // Boxes wholly on the light's side of the sphere are kept on purpose, as their shadows can
        // still fall into it; that is why lo.z is tested but hi.z is not.
        if (hi.x < middle.x - radius || lo.x > middle.x + radius || hi.y < middle.y - radius ||
            lo.y > middle.y + radius || lo.z > middle.z + radius)
            continue;
        nearest = std::min(nearest, lo.z);
        casters_.push_back(&item);
    }
    if (casters_.empty())
        return false;

    if (!target_ || target_->width() != size)
    {
        target_ = std::make_shared<RenderTexture>(size, size, 16);
        target_->SetName("Shadow map");
        target_->SetFilterMode(FilterMode::Point);
        target_->SetWrapMode(TextureWrapMode::Clamp);
    }
    // The small margin keeps the closest caster off the near plane itself.
    const float nearPlane = nearest - 0.01f, farPlane = middle.z + radius;
    const Matrix4x4 lightProjection = Matrix4x4::Ortho(middle.x - radius, middle.x + radius, middle.y - radius,
                                                       middle.y + radius, nearPlane, farPlane);
    // Copied while the shadow values are still cleared, so the depth pass does not get the map it
    // is drawing into as an input.
    CameraUniforms casting = uniforms;
    casting.directionalLightCount = 0;
    castersDrawn_ = DepthPass::Draw(device, *target_, static_cast<uint32_t>(light.GetInstanceID()), view,
                                    lightProjection, casting, casters_, true);

    // Clip space to 0..1 in all three axes.
    Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    uniforms.worldToShadow = bias * lightProjection * view;
    // Receivers step out by one and a half texels (two for the wider soft filter).
    const bool soft = light.shadows() == LightShadows::Soft;
    // Strength, bias, receiver offset in world units, soft flag. The bias is divided by the depth
    // range because the map stores 0 to 1: 0.05 over a range of 100 becomes 0.0005.
    uniforms.shadowParams = Vector4(std::clamp(light.shadowStrength(), 0.0f, 1.0f),
                                    light.shadowBias() / (farPlane - nearPlane), texel * (soft ? 2.0f : 1.5f),
                                    soft ? 1.0f : 0.0f);
    // A plain pointer: target_ keeps ownership, so it must not be used after Release() or after a
    // later Render that changes the size, unless texture() is held too.
    uniforms.shadowMap = target_.get();
    return true;
}

} // namespace km
