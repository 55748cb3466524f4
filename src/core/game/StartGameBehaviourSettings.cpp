// The start-up settings pushed into the running game scene, and the
// post-processing settings copied into the main camera's layer and the
// scene's volume, one group of effects per bit.
#include "core/game/StartGameBehaviour.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartServices.h"
#include "core/settings/SettingsManager.h"
#include "core/settings/StartupScreen.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/SceneObject.h"

namespace km {

namespace {

// One shared bit is enough: with groups 0b0110 and group 0b0010 the AND gives 0b0010, so the group
// counts as requested. A group of zero never matches.
bool Has(CoreGameEffectSettingsGroups groups, CoreGameEffectSettingsGroups group)
{
    return (static_cast<uint32_t>(groups) & static_cast<uint32_t>(group)) != 0;
}

} // namespace

// A missing main camera or an unregistered hook costs only its own step; the remaining ones still
// run. A skipped hook is not tried again here, so hooks have to be registered before this call for
// their settings to arrive.
void StartGameBehaviour::ApplyStartSettings()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    StartupScreen::ApplyResolution(settings);

    if (SceneObject* camera = SceneObject::FindWithTag("MainCamera"))
        if (Camera* view = camera->GetComponent<Camera>())
            view->SetFieldOfView(static_cast<float>(settings.FieldOfView()));
    DeployCoreGameEffectSettings(CoreGameEffectSettingsGroups::Everything);
    // The mouse look's and the input manager's options.
    StartServices::Call("ApplyControlSettings", StartServices::ApplyControlSettings, settings);

    Application::SetRunInBackground(settings.RunInBackground());
    GameManager::UpdateShadowResolution();
    GameManager::UpdateScreenOrientation();
    Platform::SetVSyncCount(settings.VSync() ? 1 : 0);
    // Zero makes no call at all, so whatever target frame rate was in force before stays in force.
    if (settings.TargetFrameRate() != 0)
        Application::SetTargetFrameRate(settings.TargetFrameRate());
    // The string is only used to log an unregistered hook; the function object beside it is what
    // runs. Nothing ties the two together, so a renamed hook needs both changed.
    StartServices::Call("SetTextureOptions", StartServices::SetTextureOptions, settings.MainFilterMode(),
                        settings.CompressModdedTextures());
    StartServices::Call("SetCrosshair", StartServices::SetCrosshair, settings.Crosshair());
    // Handedness 1 flips the weapon; nothing here ever clears the flip.
    StartServices::Call("ApplyWeaponSettings", StartServices::ApplyWeaponSettings, settings.WeaponAttackThreshold(),
                        settings.Handedness() == 1);
    StartServices::Call("SetGodMode", StartServices::SetGodMode, GodMode);
    StartServices::Call("SetVideosEnabled", StartServices::SetVideosEnabled, EnableVideos);
    StartServices::Call("SetTerrainDistance", StartServices::SetTerrainDistance, settings.TerrainDistance());
}

// Searches only for what is not yet held, so once both members are set later calls cost two tests.
// A layer found here stays stored even when the volume is missing, and the next call then repeats
// only the volume search. Each failing call logs its error again.
bool StartGameBehaviour::FindPostProcessing()
{
    if (!postProcessLayer)
    {
        SceneObject* camera = SceneObject::FindWithTag("MainCamera");
        postProcessLayer = camera ? camera->GetComponent<PostProcessLayer>() : nullptr;
        if (!postProcessLayer)
        {
            Log::Error("Could not locate PostProcessLayer on MainCamera.");
            return false;
        }
    }
    if (!postProcessVolume)
    {
        postProcessVolume = SceneObject::FindObjectOfType<PostProcessVolume>();
        if (!postProcessVolume)
        {
            Log::Error("Could not locate PostProcessVolume in scene.");
            return false;
        }
    }
    return true;
}

// Groups whose bit is clear keep their present values, so a single group can be refreshed alone.
// Without a layer or volume nothing is applied, not even the dither keyword and the retro
// renderer, which use neither.
void StartGameBehaviour::DeployCoreGameEffectSettings(CoreGameEffectSettingsGroups groups)
{
    if (!FindPostProcessing())
        return;
    const SettingsManager& settings = KorvanmereCore::Settings();
    using Group = CoreGameEffectSettingsGroups;

    // Antialiasing lives on the camera's layer, so it is applied even when the volume has no
    // profile. Only the chosen method's own option is written: method 2 sets the SMAA quality and
    // leaves the FXAA and TAA options alone.
    if (Has(groups, Group::Antialiasing))
        switch (settings.AntialiasingMethod())
        {
        case 0:
            postProcessLayer->antialiasingMode = PostProcessLayer::Antialiasing::None;
            break;
        case 1:
            postProcessLayer->antialiasingMode = PostProcessLayer::Antialiasing::FastApproximateAntialiasing;
            postProcessLayer->fastApproximateAntialiasing.fastMode = settings.AntialiasingFXAAFastMode();
            break;
        case 2:
            postProcessLayer->antialiasingMode = PostProcessLayer::Antialiasing::SubpixelMorphologicalAntialiasing;
            postProcessLayer->subpixelMorphologicalAntialiasing.quality = settings.AntialiasingSMAAQuality();
            break;
        case 3:
            postProcessLayer->antialiasingMode = PostProcessLayer::Antialiasing::TemporalAntialiasing;
            postProcessLayer->temporalAntialiasing.sharpness = settings.AntialiasingTAASharpness();
            break;
        // A method outside 0 to 3, such as 4, keeps the layer's current mode.
        default:
            break;
        }

    const std::shared_ptr<PostProcessProfile>& profile = postProcessVolume->profile();
    // Answers null when the group was not requested, when the volume has no profile, or when
    // TryGetSettings finds nothing, so one test guards each block below. With only the Bloom bit
    // set, the ambient occlusion call gives null without asking the profile. T cannot be deduced
    // from the argument, hence the explicit operator() calls.
    const auto effect = [&]<typename T>(Group group) -> T* {
        return Has(groups, group) && profile ? profile->TryGetSettings<T>() : nullptr;
    };
    if (auto* ao = effect.operator()<AmbientOcclusion>(Group::AmbientOcclusion))
    {
        // The switch is assigned directly while the parameters go through Override, as in the
        // other effect blocks. The parameters are written even when the effect is off, so the
        // profile holds the current numbers either way.
        ao->enabled.value = settings.AmbientOcclusionEnable();
        ao->mode.Override(settings.AmbientOcclusionMethod());
        ao->intensity.Override(settings.AmbientOcclusionIntensity());
        ao->radius.Override(settings.AmbientOcclusionRadius());
        ao->quality.Override(settings.AmbientOcclusionQuality());
        ao->thicknessModifier.Override(settings.AmbientOcclusionThickness());
    }
    if (auto* bloom = effect.operator()<Bloom>(Group::Bloom))
    {
        bloom->enabled.value = settings.BloomEnable();
        bloom->intensity.Override(settings.BloomIntensity());
        bloom->threshold.Override(settings.BloomThreshold());
        bloom->diffusion.Override(settings.BloomDiffusion());
        bloom->fastMode.Override(settings.BloomFastMode());
    }
    if (auto* blur = effect.operator()<MotionBlur>(Group::MotionBlur))
    {
        blur->enabled.value = settings.MotionBlurEnable();
        blur->shutterAngle.Override(static_cast<float>(settings.MotionBlurShutterAngle()));
        blur->sampleCount.Override(settings.MotionBlurSampleCount());
    }
    if (auto* vignette = effect.operator()<Vignette>(Group::Vignette))
    {
        vignette->enabled.value = settings.VignetteEnable();
        vignette->intensity.Override(settings.VignetteIntensity());
        vignette->smoothness.Override(settings.VignetteSmoothness());
        vignette->roundness.Override(settings.VignetteRoundness());
        vignette->rounded.Override(settings.VignetteRounded());
    }
    if (auto* depth = effect.operator()<DepthOfField>(Group::DepthOfField))
    {
        depth->enabled.value = settings.DepthOfFieldEnable();
        depth->focusDistance.Override(settings.DepthOfFieldFocusDistance());
        depth->aperture.Override(settings.DepthOfFieldAperture());
        depth->focalLength.Override(static_cast<float>(settings.DepthOfFieldFocalLength()));
        depth->kernelSize.Override(settings.DepthOfFieldMaxBlurSize());
    }
    // Dithering is a global shader keyword, not a profile effect, so it is set even without a
    // profile.
    if (Has(groups, Group::Dither))
        ShaderGlobals::SetKeyword("_PPV2_DITHER_ON", settings.DitherEnable());
    if (auto* boost = effect.operator()<ColorBoost>(Group::ColorBoost))
    {
        boost->enabled.value = settings.ColorBoostEnable();
        boost->radius.Override(settings.ColorBoostRadius());
        boost->globalIntensity.Override(settings.ColorBoostIntensity());
        boost->dungeonScale.Override(settings.ColorBoostDungeonScale());
        boost->interiorScale.Override(settings.ColorBoostInteriorScale());
        boost->exteriorScale.Override(settings.ColorBoostExteriorScale());
        boost->dungeonFalloff.Override(settings.ColorBoostDungeonFalloff());
    }
    // The hook is tested directly instead of through StartServices::Call, so an unregistered one
    // is passed over without a log line.
    if (Has(groups, Group::RetroMode) && StartServices::UpdateRetroRenderer)
        StartServices::UpdateRetroRenderer();
}

} // namespace km
