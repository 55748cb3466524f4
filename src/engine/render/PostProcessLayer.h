#pragma once

#include "engine/render/CameraHook.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Material;
class PostProcessProfile;

// The post-processing of a camera: the effects of the active volume's
// profile (PostProcessVolume) and the layer's antialiasing, drawn as the
// camera's image step in this order: bloom, colour boost, then one pass for
// bloom, vignette and dither (the global keyword "_PPV2_DITHER_ON"), then
// FXAA. Ambient occlusion, motion blur, depth of field, SMAA and TAA are
// kept as settings and listed as applied without being drawn.
class PostProcessLayer final : public CameraHook
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PostProcessLayer>(*this); }

    enum class Antialiasing
    {
        None,
        FastApproximateAntialiasing,
        SubpixelMorphologicalAntialiasing,
        TemporalAntialiasing,
    };
    struct FastApproximateSettings
    {
        bool fastMode = false;
    };
    struct SubpixelMorphologicalSettings
    {
        int32_t quality = 2;
    };
    struct TemporalSettings
    {
        float sharpness = 0.25f;
    };
    struct FogSettings
    {
        bool enabled = true;
        bool excludeSkybox = true;
    };

    PostProcessLayer();
    // The copy has the settings; it makes its own materials.
    PostProcessLayer(const PostProcessLayer& other);
    ~PostProcessLayer() override;

    Antialiasing antialiasingMode = Antialiasing::None;
    FastApproximateSettings fastApproximateAntialiasing;
    SubpixelMorphologicalSettings subpixelMorphologicalAntialiasing;
    TemporalSettings temporalAntialiasing;
    FogSettings fog;

    // The effects of the last frame, in order ("Bloom", "ColorBoost",
    // "Vignette", "Dither", "FXAA", and the recorded ones
    // "AmbientOcclusion", "MotionBlur", "DepthOfField", "SMAA", "TAA").
    const std::vector<std::string>& appliedEffects() const { return applied_; }

    void OnPreRender(Camera& camera) override;
    bool HasImageStep() const override;
    void OnRenderImage(Camera& camera, RenderTexture& source, RenderTexture& destination) override;

private:
    Material* MaterialFor(std::unique_ptr<Material>& slot, const char* shader);
    // The bloom of `source` at half its size, or nullptr.
    std::shared_ptr<RenderTexture> DrawBloom(RenderTexture& source, const PostProcessProfile& profile,
                                             std::vector<std::shared_ptr<RenderTexture>>& borrowed);

    std::unique_ptr<Material> bloom_;
    std::unique_ptr<Material> colorBoost_;
    std::unique_ptr<Material> uber_;
    std::unique_ptr<Material> fxaa_;
    std::vector<std::string> applied_;
};

} // namespace km
