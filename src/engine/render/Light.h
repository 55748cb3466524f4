#pragma once

#include "engine/math/Color.h"
#include "engine/render/LiveList.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

enum class LightType
{
    Directional, // shines along its transform's forward axis from infinitely far
    Point,       // shines from its position up to its range
};

enum class LightShadows
{
    None,
    Hard,
    Soft,
};

// A light of the scene. The pipeline lights each object with up to four
// directional lights and the eight point lights that reach it most
// strongly; the first directional light with shadows casts a shadow map.
// Shadows of point lights are kept as settings only (not drawn).
class Light final : public Component, public LiveList<Light>
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Light>(*this); }

    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // Reach of a point light in scene units.
    float range() const { return range_; }
    void SetRange(float range) { range_ = range; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    // 0 (no darkening) to 1 (shadowed parts get ambient light only).
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }
    // Depth offset of shadow tests, in scene units.
    float shadowBias() const { return shadowBias_; }
    void SetShadowBias(float bias) { shadowBias_ = bias; }
    // Bit n set: objects of layer n are lit.
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t mask) { cullingMask_ = mask; }

    // Active, enabled and bright enough to matter.
    bool isLighting() const { return isActiveAndEnabled() && intensity_ > 0.0f; }

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    float shadowBias_ = 0.05f;
    int32_t cullingMask_ = -1;
};

} // namespace km
