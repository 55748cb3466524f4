/*
 * Draws a camera's post-processing as a chain of full-picture blits, each with one material.
 * Before rendering, the layer asks for the depth texture when an effect of the active profile
 * needs it; at the image step it gathers the materials to draw and runs them from the camera's
 * picture into the destination. Bloom splits the chain, because its texture has to be made from
 * the result of the depth effects before the later steps are drawn. Intermediate pictures are
 * borrowed from TemporaryTargets, collected in one list and released after the last draw.
 * Materials and the last view-projection persist from frame to frame.
 */
#include "engine/render/PostProcessLayer.h"

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/TemporaryTargets.h"

#include <algorithm>

namespace km {

namespace {

constexpr const char* DitherKeyword = "_PPV2_DITHER_ON";

// Null covers three cases: no profile, no such effect in it, or the effect switched off. Callers
// therefore need only one test and may pass a null profile.
template <typename T>
const T* Enabled(const PostProcessProfile* profile)
{
    const T* settings = profile ? profile->TryGetSettings<T>() : nullptr;
    return settings && settings->enabled.value ? settings : nullptr;
}

const Bloom* ActiveBloom(const PostProcessProfile* profile)
{
    const Bloom* bloom = Enabled<Bloom>(profile);
    return bloom && bloom->intensity.value > 0.0f ? bloom : nullptr;
}

const Vignette* ActiveVignette(const PostProcessProfile* profile)
{
    const Vignette* vignette = Enabled<Vignette>(profile);
    return vignette && vignette->intensity.value > 0.0f ? vignette : nullptr;
}

const AmbientOcclusion* ActiveAmbientOcclusion(const PostProcessProfile* profile)
{
    const AmbientOcclusion* ao = Enabled<AmbientOcclusion>(profile);
    return ao && ao->intensity.value > 0.0f ? ao : nullptr;
}

// One sample or a shutter angle of 0 counts as switched off, so no pass is spent on it.
const MotionBlur* ActiveMotionBlur(const PostProcessProfile* profile)
{
    const MotionBlur* blur = Enabled<MotionBlur>(profile);
    return blur && blur->shutterAngle.value > 0.0f && blur->sampleCount.value > 1 ? blur : nullptr;
}

// Both the depth request in OnPreRender and the answer of HasImageStep rest on this test. An
// effect added to DepthEffectSteps has to be added here too, or it may run without the depth it
// reads.
bool ReadsDepth(const PostProcessProfile* profile)
{
    return ActiveAmbientOcclusion(profile) || Enabled<DepthOfField>(profile) || ActiveMotionBlur(profile);
}

// The scalable method's taps by quality, lowest to ultra.
constexpr int32_t AmbientOcclusionTaps[] = {4, 6, 10, 16, 24};
// The volumetric method has no radius or quality of its own: it reaches one
// unit with the taps of the high quality, its thickness setting widening
// the depth range an occluder counts over.
constexpr float VolumetricRadius = 1.0f;
constexpr int32_t VolumetricTaps = 16;

// The focus's taps by maximum blur size: small, medium, large, very large.
constexpr int32_t DepthOfFieldTaps[] = {16, 24, 36, 48};
// The film the focal length is measured against (35 mm film's height), in scene units (metres).
constexpr float FilmHeight = 0.024f;

ColorBoost::Place CurrentPlace()
{
    const auto& provider = ColorBoost::PlaceProvider();
    return provider ? provider() : ColorBoost::Place::Exterior;
}

} // namespace

PostProcessLayer::PostProcessLayer() = default;
// The last view-projection is left out as well as the materials, so the copy's first frame has no
// motion to blur.
PostProcessLayer::PostProcessLayer(const PostProcessLayer& other)
    : CameraHook(other), antialiasingMode(other.antialiasingMode),
      fastApproximateAntialiasing(other.fastApproximateAntialiasing),
      subpixelMorphologicalAntialiasing(other.subpixelMorphologicalAntialiasing),
      temporalAntialiasing(other.temporalAntialiasing), fog(other.fog)
{
}

PostProcessLayer::~PostProcessLayer() = default;

// Creates the material on first use and keeps it in `slot`, which owns it; the returned pointer
// lasts as long as the slot's material. When the shader is missing the slot stays empty, so the
// next call searches and logs again, and the caller must skip its effect on nullptr.
Material* PostProcessLayer::MaterialFor(std::unique_ptr<Material>& slot, const char* shader)
{
    if (!slot)
    {
        std::shared_ptr<Shader> found = Shader::Find(shader);
        if (!found)
        {
            Log::Error(std::string("Post-processing shader '") + shader + "' is missing");
            return nullptr;
        }
        slot = std::make_unique<Material>(found);
        slot->SetName(shader);
    }
    return slot.get();
}

void PostProcessLayer::OnPreRender(Camera& camera)
{
    // A boost that fades with distance reads the camera's depth, as do the
    // occlusion, the focus and the motion blur.
    const PostProcessProfile* profile = PostProcessVolume::ActiveProfile();
    const ColorBoost* boost = Enabled<ColorBoost>(profile);
    if ((boost && boost->For(CurrentPlace()).dungeonFalloff > 0.0f) || ReadsDepth(profile))
        camera.SetDepthTexture(true);
}

// SMAA and TAA are not counted because they add no drawing step.
bool PostProcessLayer::HasImageStep() const
{
    const PostProcessProfile* profile = PostProcessVolume::ActiveProfile();
    return ReadsDepth(profile) || ActiveBloom(profile) || Enabled<ColorBoost>(profile) || ActiveVignette(profile) ||
           ShaderGlobals::IsKeywordEnabled(DitherKeyword) ||
           antialiasingMode == Antialiasing::FastApproximateAntialiasing;
}

// The materials returned are owned by the layer, and their properties hold this frame's values. An
// effect whose shader is missing is left out of both the steps and the applied names.
std::vector<Material*> PostProcessLayer::DepthEffectSteps(Camera& camera, const PostProcessProfile* profile)
{
    const Matrix4x4 projection = camera.projectionMatrix();
    const Matrix4x4 viewProjection = projection * camera.worldToCameraMatrix();
    // Without an earlier frame this one stands in for it, so the motion blur's matrix comes out as
    // the identity, up to rounding, and nothing smears.
    const Matrix4x4 lastViewProjection = lastViewProjection_.value_or(viewProjection);
    // Stored on each call, even with motion blur off, so that a blur switched on later compares
    // with the latest call and not with a much older view.
    lastViewProjection_ = viewProjection;

    std::vector<Material*> steps;
    auto step = [&](Material& material, const char* name) {
        steps.push_back(&material);
        applied_.emplace_back(name);
    };
    if (const AmbientOcclusion* ao = ActiveAmbientOcclusion(profile))
        if (Material* material = MaterialFor(ambientOcclusion_, "Korvanmere/PostProcess/AmbientOcclusion"))
        {
            const bool volumetric = ao->mode.value == 1;
            // The clamp keeps the index inside the five entries of AmbientOcclusionTaps.
            const int32_t quality = std::clamp(ao->quality.value, 0, 4);
            material->Set("_Intensity", ao->intensity.value);
            material->Set("_Radius", volumetric ? VolumetricRadius : std::max(ao->radius.value, 0.0f));
            material->Set("_Thickness", volumetric ? ao->thicknessModifier.value : 1.0f);
            material->Set("_SampleCount", volumetric ? VolumetricTaps : AmbientOcclusionTaps[quality]);
            material->Set("_ProjectionScale", Vector4(projection(0, 0), projection(1, 1), 0.0f, 0.0f));
            step(*material, "AmbientOcclusion");
        }
    if (const DepthOfField* focus = Enabled<DepthOfField>(profile))
        if (Material* material = MaterialFor(depthOfField_, "Korvanmere/PostProcess/DepthOfField"))
        {
            const int32_t size = std::clamp(focus->kernelSize.value, 0, 3);
            // Millimetres become metres, the unit of the focus distance and FilmHeight: 50 becomes
            // 0.05.
            const float focalLength = std::max(focus->focalLength.value, 1.0f) / 1000.0f;
            // The focus is held just beyond the focal length, since the lens coefficient divides
            // by their difference, which must stay above zero.
            const float focusDistance = std::max(focus->focusDistance.value, focalLength + 1e-4f);
            const float aperture = std::max(focus->aperture.value, 0.1f);
            // The largest circle: 6 to 18 pixels of a 1080-line picture.
            const float radiusInPixels = static_cast<float>(size) * 4.0f + 6.0f;
            material->Set("_FocusDistance", focusDistance);
            // Thin-lens circle of confusion as a share of the film height, halved by the 2 to give
            // a radius. The defaults (50 mm, f/5.6, 10 m) give 0.0025 / (5.6 x 9.95 x 0.024 x 2),
            // about 0.00094.
            material->Set("_LensCoefficient",
                          focalLength * focalLength / (aperture * (focusDistance - focalLength) * FilmHeight * 2.0f));
            // Stored as a fraction of the picture height, so the blur looks alike at other
            // resolutions: size 1 gives 10 / 1080, about 0.0093.
            material->Set("_MaxCoC", radiusInPixels / 1080.0f);
            material->Set("_SampleCount", DepthOfFieldTaps[size]);
            step(*material, "DepthOfField");
        }
    if (const MotionBlur* blur = ActiveMotionBlur(profile))
        if (Material* material = MaterialFor(motionBlur_, "Korvanmere/PostProcess/MotionBlur"))
        {
            material->Set("_Scale", blur->shutterAngle.value / 360.0f);
            // ActiveMotionBlur has already turned away counts below 2, so in practice only the
            // upper bound of 32 takes effect.
            material->Set("_SampleCount", std::clamp(blur->sampleCount.value, 2, 32));
            // Read from right to left: the inverse takes a clip position of this frame back to the
            // world, then last frame's matrix gives where that point was on screen.
            material->Set("_ClipToLastClip", lastViewProjection * viewProjection.inverse());
            step(*material, "MotionBlur");
        }
    return steps;
}

// Each intermediate result gets a newly borrowed picture of the source's size, so a step doesn't
// draw into the picture it reads. Without steps nothing is drawn, not even to `destination`, and
// the caller has to copy. The result may belong to `borrowed`, so it must not be used after that
// list is released.
RenderTexture* PostProcessLayer::Run(const std::vector<Material*>& steps, RenderTexture& source,
                                     RenderTexture* destination, std::vector<std::shared_ptr<RenderTexture>>& borrowed)
{
    RenderTexture* current = &source;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        RenderTexture* target = destination;
        // With three steps and a destination, the first two borrow a picture and the third draws
        // to the destination.
        if (i + 1 < steps.size() || !destination)
        {
            borrowed.push_back(TemporaryTargets::Get(source.width(), source.height(), 0));
            target = borrowed.back().get();
        }
        Graphics::Blit(*current, target, steps[i]);
        current = target;
    }
    return current;
}

// One material makes the bloom in three stages chosen by `_Pass`: 0 applies the threshold at half
// size, 1 shrinks the picture level by level, and 2 climbs back up, combining each level with the
// blurred one below. `_Pass` and `_BloomTex` must be set before the blit that uses them. The
// result is also in `borrowed`, so the caller releases it.
std::shared_ptr<RenderTexture> PostProcessLayer::DrawBloom(RenderTexture& source, const PostProcessProfile& profile,
                                                           std::vector<std::shared_ptr<RenderTexture>>& borrowed)
{
    const Bloom* bloom = ActiveBloom(&profile);
    Material* material = bloom ? MaterialFor(bloom_, "Korvanmere/PostProcess/Bloom") : nullptr;
    if (!material)
        return nullptr;
    auto borrow = [&](int32_t w, int32_t h) {
        borrowed.push_back(TemporaryTargets::Get(std::max(w, 1), std::max(h, 1), 0));
        return borrowed.back();
    };
    // The fraction is dropped and 8 is the ceiling, so a diffusion of 10 acts like 8. Fast mode
    // halves the count: the default 7 becomes 3.
    int32_t levels = std::clamp(static_cast<int32_t>(bloom->diffusion.value), 1, 8);
    if (bloom->fastMode.value)
        levels = std::max(levels / 2, 1);
    std::vector<std::shared_ptr<RenderTexture>> chain;
    chain.push_back(borrow(source.width() / 2, source.height() / 2));
    material->Set("_Pass", 0);
    material->Set("_Threshold", bloom->threshold.value);
    Graphics::Blit(source, chain.back().get(), material);
    material->Set("_Pass", 1);
    // Stops early once a side is 2 pixels or less. A 1920 x 1080 source with 7 levels goes from
    // 960 x 540 down to 15 x 8.
    for (int32_t i = 1; i < levels && chain.back()->width() > 2 && chain.back()->height() > 2; ++i)
    {
        std::shared_ptr<RenderTexture> smaller = borrow(chain.back()->width() / 2, chain.back()->height() / 2);
        Graphics::Blit(*chain.back(), smaller.get(), material);
        chain.push_back(smaller);
    }
    material->Set("_Pass", 2);
    std::shared_ptr<RenderTexture> result = chain.back();
    // Starts at the second smallest level and ends at 0; testing before the decrement keeps the
    // unsigned index from wrapping inside the loop. A chain of one level skips the loop and is
    // returned as it is.
    for (size_t i = chain.size() - 1; i-- > 0;)
    {
        // A separate target is needed because chain[i] is read as `_BloomTex` in the same draw.
        std::shared_ptr<RenderTexture> larger = borrow(chain[i]->width(), chain[i]->height());
        material->Set("_BloomTex", std::static_pointer_cast<Texture>(chain[i]));
        Graphics::Blit(*result, larger.get(), material);
        result = larger;
    }
    // Drops the material's reference, so it doesn't hold on to a borrowed picture that is about to
    // be released.
    material->Set("_BloomTex", std::shared_ptr<Texture>());
    return result;
}

void PostProcessLayer::OnRenderImage(Camera& camera, RenderTexture& cameraPicture, RenderTexture& destination)
{
    applied_.clear();
    const PostProcessProfile* profile = PostProcessVolume::ActiveProfile();
    std::vector<std::shared_ptr<RenderTexture>> borrowed;
    std::vector<Material*> steps = DepthEffectSteps(camera, profile);
    // The bloom glows from the picture the depth effects made.
    RenderTexture* source = &cameraPicture;
    // Bloom needs the depth effects finished, so they are drawn now and cleared to keep them from
    // running twice. Without bloom they stay in `steps` and are drawn with the rest at the end.
    if (ActiveBloom(profile) && !steps.empty())
    {
        source = Run(steps, cameraPicture, nullptr, borrowed);
        steps.clear();
    }
    if (antialiasingMode == Antialiasing::SubpixelMorphologicalAntialiasing)
        applied_.emplace_back("SMAA");
    if (antialiasingMode == Antialiasing::TemporalAntialiasing)
        applied_.emplace_back("TAA");

    std::shared_ptr<RenderTexture> bloomTexture = profile ? DrawBloom(*source, *profile, borrowed) : nullptr;
    if (bloomTexture)
        applied_.emplace_back("Bloom");
    // The bloom texture is made by now, so the boost doesn't change which parts pass the bloom
    // threshold.
    if (const ColorBoost* boost = Enabled<ColorBoost>(profile))
        if (Material* material = MaterialFor(colorBoost_, "Korvanmere/PostProcess/ColorBoost"))
        {
            const ColorBoost::Values values = boost->For(CurrentPlace());
            material->Set("_DungeonFalloffIntensity", values.dungeonFalloff);
            material->Set("_Radius", values.radius);
            material->Set("_Intensity", values.intensity);
            steps.push_back(material);
            applied_.emplace_back("ColorBoost");
        }
    const Vignette* vignette = ActiveVignette(profile);
    const bool dither = ShaderGlobals::IsKeywordEnabled(DitherKeyword);
    // Bloom, vignette and dither share a single pass. Bloom and vignette get an intensity of 0
    // when off, which also overwrites the value left in the material by an earlier frame.
    if (bloomTexture || vignette || dither)
        if (Material* material = MaterialFor(uber_, "Korvanmere/PostProcess/Uber"))
        {
            material->Set("_BloomTex", std::static_pointer_cast<Texture>(bloomTexture));
            // DrawBloom returns a texture only when the profile exists and its bloom is active, so
            // the pointer can't be null here.
            material->Set("_BloomIntensity", bloomTexture ? ActiveBloom(profile)->intensity.value : 0.0f);
            material->Set("_VignetteIntensity", vignette ? vignette->intensity.value : 0.0f);
            if (vignette)
            {
                material->Set("_VignetteSmoothness", vignette->smoothness.value);
                material->Set("_VignetteRoundness", vignette->roundness.value);
                material->Set("_VignetteRounded", vignette->rounded.value ? 1.0f : 0.0f);
                applied_.emplace_back("Vignette");
            }
            if (dither)
                applied_.emplace_back("Dither");
            steps.push_back(material);
        }
    // Comes last so that it smooths the edges of the finished picture.
    if (antialiasingMode == Antialiasing::FastApproximateAntialiasing)
        if (Material* material = MaterialFor(fxaa_, "Korvanmere/PostProcess/FXAA"))
        {
            material->SetKeyword("FAST_MODE", fastApproximateAntialiasing.fastMode);
            steps.push_back(material);
            applied_.emplace_back("FXAA");
        }

    Run(steps, *source, &destination, borrowed);
    // Run draws nothing without steps, so the picture is copied to keep the destination from being
    // left unwritten. If bloom split the chain, `source` already holds the depth effects.
    if (steps.empty())
        Graphics::Blit(*source, &destination, nullptr);
    if (uber_)
        uber_->Set("_BloomTex", std::shared_ptr<Texture>());
    // Released only after the last draw, because `source` and the bloom texture may both be among
    // these pictures.
    for (const auto& target : borrowed)
        TemporaryTargets::Release(target);
}

} // namespace km
