#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Light;
class Material;
class ParticleSystem;

// Lamps and windows of a replacement model that follow the city-lights
// hours: lights and particle systems on while the city lights are on, and
// the glowing material's emission set to a night or day colour (the
// classic window colours, or colours of its own). Main thread only.
class DayNight final : public Component
{
public:
    enum class LightingSelection : int32_t
    {
        SelectedOnly = 0, // the listed systems and lights
        All = 1,          // every one in the object and its children
    };
    enum class EmissionColors : int32_t
    {
        NoColors = 0,
        KorvanmereColors = 1, // the material reader's window colours
        CustomColors = 2,     // dayColor and nightColor
    };

    std::unique_ptr<Component> Clone() const override { return std::make_unique<DayNight>(*this); }

    // Adds one to `object` from a template's fields: "toggleLighting" and
    // "emissionColors" (a value's name or number), "materialIndex",
    // "dayColor" and "nightColor" ([r, g, b, a]). Throws for wrong types.
    static void ReadTemplate(SceneObject& object, const nlohmann::json& fields);

    LightingSelection toggleLighting = LightingSelection::SelectedOnly;
    std::vector<Handle<ParticleSystem>> particles;
    std::vector<Handle<Light>> lights;
    EmissionColors emissionColors = EmissionColors::NoColors;
    uint32_t materialIndex = 0;
    Color dayColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    Color nightColor = Color(1.0f, 1.0f, 1.0f, 1.0f);

    // The city-lights state last applied.
    bool LastFlag() const { return lastFlag_; }
    // The material whose emission follows the hours, or null.
    const std::shared_ptr<Material>& GlowingMaterial() const { return glowingMaterial_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    // False when the content root is missing or not ready (logged), or the
    // component destroyed itself because both city options are off.
    bool Ready();
    void Apply(bool on);

    bool prepared_ = false;
    bool lastFlag_ = false;
    std::shared_ptr<Material> glowingMaterial_;
};

} // namespace km
