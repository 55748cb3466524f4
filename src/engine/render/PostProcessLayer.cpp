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

ColorBoost::Place CurrentPlace()
{
    const auto& provider = ColorBoost::PlaceProvider();
    return provider ? provider() : ColorBoost::Place::Exterior;
}

} // namespace

PostProcessLayer::PostProcessLayer() = default;
PostProcessLayer::PostProcessLayer(const PostProcessLayer& other)
    : CameraHook(other), antialiasingMode(other.antialiasingMode),
      fastApproximateAntialiasing(other.fastApproximateAntialiasing),
      subpixelMorphologicalAntialiasing(other.subpixelMorphologicalAntialiasing),
      temporalAntialiasing(other.temporalAntialiasing), fog(other.fog)
{
}

PostProcessLayer::~PostProcessLayer() = default;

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
    // A boost that fades with distance reads the camera's depth.
    const ColorBoost* boost = Enabled<ColorBoost>(PostProcessVolume::ActiveProfile());
    if (boost && boost->For(CurrentPlace()).dungeonFalloff > 0.0f)
        camera.SetDepthTexture(true);
}

bool PostProcessLayer::HasImageStep() const
{
    const PostProcessProfile* profile = PostProcessVolume::ActiveProfile();
    return ActiveBloom(profile) || Enabled<ColorBoost>(profile) || ActiveVignette(profile) ||
           ShaderGlobals::IsKeywordEnabled(DitherKeyword) ||
           antialiasingMode == Antialiasing::FastApproximateAntialiasing;
}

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
    int32_t levels = std::clamp(static_cast<int32_t>(bloom->diffusion.value), 1, 8);
    if (bloom->fastMode.value)
        levels = std::max(levels / 2, 1);
    std::vector<std::shared_ptr<RenderTexture>> chain;
    chain.push_back(borrow(source.width() / 2, source.height() / 2));
    material->Set("_Pass", 0);
    material->Set("_Threshold", bloom->threshold.value);
    Graphics::Blit(source, chain.back().get(), material);
    material->Set("_Pass", 1);
    for (int32_t i = 1; i < levels && chain.back()->width() > 2 && chain.back()->height() > 2; ++i)
    {
        std::shared_ptr<RenderTexture> smaller = borrow(chain.back()->width() / 2, chain.back()->height() / 2);
        Graphics::Blit(*chain.back(), smaller.get(), material);
        chain.push_back(smaller);
    }
    material->Set("_Pass", 2);
    std::shared_ptr<RenderTexture> result = chain.back();
    for (size_t i = chain.size() - 1; i-- > 0;)
    {
        std::shared_ptr<RenderTexture> larger = borrow(chain[i]->width(), chain[i]->height());
        material->Set("_BloomTex", std::static_pointer_cast<Texture>(chain[i]));
        Graphics::Blit(*result, larger.get(), material);
        result = larger;
    }
    material->Set("_BloomTex", std::shared_ptr<Texture>());
    return result;
}

void PostProcessLayer::OnRenderImage(Camera&, RenderTexture& source, RenderTexture& destination)
{
    applied_.clear();
    const PostProcessProfile* profile = PostProcessVolume::ActiveProfile();
    if (Enabled<AmbientOcclusion>(profile))
        applied_.emplace_back("AmbientOcclusion");
    if (Enabled<MotionBlur>(profile))
        applied_.emplace_back("MotionBlur");
    if (Enabled<DepthOfField>(profile))
        applied_.emplace_back("DepthOfField");
    if (antialiasingMode == Antialiasing::SubpixelMorphologicalAntialiasing)
        applied_.emplace_back("SMAA");
    if (antialiasingMode == Antialiasing::TemporalAntialiasing)
        applied_.emplace_back("TAA");

    std::vector<std::shared_ptr<RenderTexture>> borrowed;
    std::vector<Material*> steps;
    std::shared_ptr<RenderTexture> bloomTexture = profile ? DrawBloom(source, *profile, borrowed) : nullptr;
    if (bloomTexture)
        applied_.emplace_back("Bloom");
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
    if (bloomTexture || vignette || dither)
        if (Material* material = MaterialFor(uber_, "Korvanmere/PostProcess/Uber"))
        {
            material->Set("_BloomTex", std::static_pointer_cast<Texture>(bloomTexture));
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
    if (antialiasingMode == Antialiasing::FastApproximateAntialiasing)
        if (Material* material = MaterialFor(fxaa_, "Korvanmere/PostProcess/FXAA"))
        {
            material->SetKeyword("FAST_MODE", fastApproximateAntialiasing.fastMode);
            steps.push_back(material);
            applied_.emplace_back("FXAA");
        }

    const Texture* current = &source;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        RenderTexture* target = &destination;
        if (i + 1 < steps.size())
        {
            borrowed.push_back(TemporaryTargets::Get(source.width(), source.height(), 0));
            target = borrowed.back().get();
        }
        Graphics::Blit(*current, target, steps[i]);
        current = target;
    }
    if (steps.empty())
        Graphics::Blit(source, &destination, nullptr);
    if (uber_)
        uber_->Set("_BloomTex", std::shared_ptr<Texture>());
    for (const auto& target : borrowed)
        TemporaryTargets::Release(target);
}

} // namespace km
