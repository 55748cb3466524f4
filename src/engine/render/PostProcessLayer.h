#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/CameraHook.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Material;
class PostProcessProfile;

// The post-processing of a camera: the effects of the active volume's
// profile (PostProcessVolume) and the layer's antialiasing, drawn as the
// camera's image step in this order: ambient occlusion, depth of field and
// motion blur (the three read the camera depth, which the layer asks for),
// bloom, colour boost, then one pass for bloom, vignette and dither (the
// global keyword "_PPV2_DITHER_ON"), then FXAA. SMAA and TAA are kept as
// settings and listed as applied without being drawn.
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

    // The effects of the last frame, in order ("AmbientOcclusion",
    // "DepthOfField", "MotionBlur", the recorded "SMAA" and "TAA", "Bloom",
    // "ColorBoost", "Vignette", "Dither", "FXAA").
    const std::vector<std::string>& appliedEffects() const { return applied_; }

    void OnPreRender(Camera& camera) override;
    bool HasImageStep() const override;
    void OnRenderImage(Camera& camera, RenderTexture& source, RenderTexture& destination) override;

private:
    Material* MaterialFor(std::unique_ptr<Material>& slot, const char* shader);
    // The materials of the ambient occlusion, depth of field and motion blur
    // that draw this frame, in order, set for the camera.
    std::vector<Material*> DepthEffectSteps(Camera& camera, const PostProcessProfile* profile);
    // Each step over the picture before it, the last into `destination`
    // (into a borrowed picture when there is none); the last picture drawn,
    // or `source` without steps.
    static RenderTexture* Run(const std::vector<Material*>& steps, RenderTexture& source, RenderTexture* destination,
                              std::vector<std::shared_ptr<RenderTexture>>& borrowed);
    // The bloom of `source` at half its size, or nullptr.
    std::shared_ptr<RenderTexture> DrawBloom(RenderTexture& source, const PostProcessProfile& profile,
                                             std::vector<std::shared_ptr<RenderTexture>>& borrowed);

    std::unique_ptr<Material> ambientOcclusion_;
    std::unique_ptr<Material> depthOfField_;
    std::unique_ptr<Material> motionBlur_;
    // The camera's view and projection at the last frame, for the motion blur.
    std::optional<Matrix4x4> lastViewProjection_;
    std::unique_ptr<Material> bloom_;
    std::unique_ptr<Material> colorBoost_;
    std::unique_ptr<Material> uber_;
    std::unique_ptr<Material> fxaa_;
    std::vector<std::string> applied_;
};

} // namespace km
