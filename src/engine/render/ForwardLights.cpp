/*
 * Splits the enabled lights into two routes each time a camera gathers them. Directional lights go
 * straight into the camera uniforms, while all other types are kept in points_ for later queries.
 * SelectPointLights then ranks that stored list against one object's box, so it needs a Gather
 * beforehand and answers with that Gather's lights. Its scratch list candidates_ is shared between
 * calls, so calls on one object must not overlap.
 */
#include "engine/render/ForwardLights.h"

#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace km {

void ForwardLights::Gather(int32_t cullingMask, CameraUniforms& uniforms)
{
    points_.clear();
    shadowLight_ = nullptr;
    std::vector<const Light*> directional;
    for (const Light* light : Light::All())
    {
        if (!light->isLighting() || (light->cullingMask() & cullingMask) == 0)
            continue;
        if (light->type() == LightType::Directional)
        {
            directional.push_back(light);
            continue;
        }
        const Color c = light->color() * light->intensity();
        // A range of zero or below is raised to 1e-4, because only the square is used later and a
        // negative range would otherwise count as a positive one.
        points_.push_back({light->transform().position(), std::max(light->range(), 1e-4f), light->intensity(),
                           light->cullingMask(), Vector4(c.r, c.g, c.b, 1.0f)});
    }
    // The shadow caster leads, so that shaders find its shadows on light 0.
    auto caster = std::find_if(directional.begin(), directional.end(), [](const Light* light) {
        return light->shadows() != LightShadows::None && light->shadowStrength() > 0.0f;
    });
    if (caster != directional.end())
    {
        shadowLight_ = *caster;
        // Moves only the caster and keeps the order of the rest: with the caster third, A, B, C
        // becomes C, A, B. This must precede the cut below, or a caster far down the list could be
        // dropped.
        std::rotate(directional.begin(), caster, caster + 1);
    }
    uniforms.directionalLightCount =
        std::min(static_cast<int32_t>(directional.size()), CameraUniforms::MaxDirectionalLights);
    for (int32_t i = 0; i < uniforms.directionalLightCount; ++i)
    {
        const Light& light = *directional[static_cast<size_t>(i)];
        // The uniform holds the direction from a surface to the light, hence the negated forward
        // axis; w = 0 marks a direction.
        const Vector3 towards = -light.transform().forward();
        const Color c = light.color() * light.intensity();
        uniforms.directionalLightDirection[static_cast<size_t>(i)] = Vector4(towards.x, towards.y, towards.z, 0.0f);
        uniforms.directionalLightColor[static_cast<size_t>(i)] = Vector4(c.r, c.g, c.b, 1.0f);
    }
}

void ForwardLights::SelectPointLights(const Bounds& bounds, int32_t layer, DrawUniforms& uniforms)
{
    candidates_.clear();
    // Masking keeps the shift within 0 to 31, so layer 33 tests bit 1.
    const int32_t bit = 1 << (layer & 31);
    for (size_t i = 0; i < points_.size(); ++i)
    {
        const PointLight& light = points_[i];
        if ((light.mask & bit) == 0)
            continue;
        const float sqrDistance = bounds.SqrDistance(light.position);
        const float sqrRange = light.range * light.range;
        if (sqrDistance >= sqrRange)
            continue;
        // Brightness the light still has at the nearest point of the box.
        const float falloff = 1.0f - sqrDistance / sqrRange;
        // For example, intensity 2, range 10 and squared distance 25 give falloff 0.75 and
        // importance 1.125.
        candidates_.push_back({light.intensity * falloff * falloff, static_cast<int32_t>(i)});
    }
    const auto count = std::min(candidates_.size(), static_cast<size_t>(DrawUniforms::MaxPointLights));
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(count), candidates_.end(),
                      [](const Candidate& a, const Candidate& b) {
                          // Equal importance falls back to the gathering order, since partial_sort
                          // is not stable and lights could otherwise swap places.
                          return a.importance != b.importance ? a.importance > b.importance : a.index < b.index;
                      });
    uniforms.pointLightCount = static_cast<int32_t>(count);
    for (size_t i = 0; i < count; ++i)
    {
        const PointLight& light = points_[static_cast<size_t>(candidates_[i].index)];
        uniforms.pointLightPosition[i] = Vector4(light.position.x, light.position.y, light.position.z, light.range);
        uniforms.pointLightColor[i] = light.color;
    }
}

} // namespace km
