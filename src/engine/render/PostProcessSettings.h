#pragma once

#include <cstdint>
#include <functional>

namespace km {

// A parameter of a post-processing effect: its value and whether the
// settings code marked it as overridden (what the effect draws with is the
// value, which starts at the effect's default).
template <typename T>
struct ParameterOverride
{
    T value{};
    bool overrideState = false;

    ParameterOverride() = default;
    ParameterOverride(T initial) : value(initial) {}
    void Override(T v)
    {
        value = v;
        overrideState = true;
    }
    operator T() const { return value; }
};

// Base of the effects a post-processing profile holds.
struct PostProcessEffectSettings
{
    virtual ~PostProcessEffectSettings() = default;
    ParameterOverride<bool> enabled{false};
};

// Shade where the camera depth shows surfaces close in front of others.
// `mode` 0 (scalable) reaches `radius` scene units with the taps of its
// `quality` (0 lowest to 4 ultra); mode 1 (volumetric) reaches one unit and
// counts occluders over `thicknessModifier` times that depth.
struct AmbientOcclusion final : PostProcessEffectSettings
{
    ParameterOverride<int32_t> mode{1};
    ParameterOverride<float> intensity{0.0f};
    ParameterOverride<float> radius{0.25f};
    ParameterOverride<int32_t> quality{2};
    ParameterOverride<float> thicknessModifier{1.0f};
};

// Bright parts glow: what is above `threshold` is blurred over `diffusion`
// (1 to 10: more levels of blur) and added back times `intensity`.
struct Bloom final : PostProcessEffectSettings
{
    ParameterOverride<float> intensity{0.0f};
    ParameterOverride<float> threshold{1.0f};
    ParameterOverride<float> diffusion{7.0f};
    ParameterOverride<bool> fastMode{false};
};

// The picture smeared along the camera's motion since the last frame, for
// `shutterAngle` / 360 of it, in `sampleCount` taps.
struct MotionBlur final : PostProcessEffectSettings
{
    ParameterOverride<float> shutterAngle{270.0f};
    ParameterOverride<int32_t> sampleCount{10};
};

// Darkened corners.
struct Vignette final : PostProcessEffectSettings
{
    ParameterOverride<float> intensity{0.0f};
    ParameterOverride<float> smoothness{0.2f};
    ParameterOverride<float> roundness{1.0f};
    ParameterOverride<bool> rounded{false};
};

// A lens's blur away from `focusDistance` (scene units, as metres), by the
// `focalLength` (millimetres) and `aperture` (an f-number); `kernelSize` 0
// to 3 (small to very large) bounds the blur.
struct DepthOfField final : PostProcessEffectSettings
{
    ParameterOverride<float> focusDistance{10.0f};
    ParameterOverride<float> aperture{5.6f};
    ParameterOverride<float> focalLength{50.0f};
    ParameterOverride<int32_t> kernelSize{1};
};

// Brightens the view ("Korvanmere/PostProcess/ColorBoost"), by a scale for
// the place the player is in times `globalIntensity`; in dungeons the boost
// may fade with distance (`dungeonFalloff`, over `radius`).
struct ColorBoost final : PostProcessEffectSettings
{
    enum class Place
    {
        Exterior,
        Interior, // a building
        Dungeon,
    };
    // Where the player is; the game installs it, outside counts until then.
    static std::function<Place()>& PlaceProvider();

    // The shader's values for a place.
    struct Values
    {
        float radius;
        float intensity;       // the place's scale times globalIntensity
        float dungeonFalloff;  // 0 outside dungeons
    };
    Values For(Place place) const;

    ParameterOverride<float> radius{25.0f};
    ParameterOverride<float> globalIntensity{1.0f};
    ParameterOverride<float> dungeonScale{1.5f};
    ParameterOverride<float> exteriorScale{0.2f};
    ParameterOverride<float> interiorScale{0.5f};
    ParameterOverride<float> dungeonFalloff{0.0f};
};

} // namespace km
