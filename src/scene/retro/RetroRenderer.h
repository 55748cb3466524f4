#pragma once

#include "engine/render/CameraHook.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace km {

class Camera;
class Material;
class RenderTexture;
class RetroPresentation;
class SettingsManager;
class VolumeTexture;

// The retro view, on the main camera: the main camera (and the sky camera
// before it) draw into a low-resolution target, 320 x 200 or 640 x 400,
// which after the main camera has drawn is copied into the presentation
// target, through a depth, posterization or palettization material unless
// post-processing is toggled off. The presentation camera
// (RetroPresentation) shows that target on the screen.
//
// The targets and the material follow the settings RetroRenderingMode,
// PostProcessingInRetroMode, PalettizationLUTShift, LargeHUD and
// LargeHUDDocked, read by UpdateSettings only.
class RetroRenderer final : public CameraHook
{
public:
    static constexpr std::string_view ExcludeSkyKeyword = "EXCLUDE_SKY";
    static constexpr const char* DepthProcessShader = "Korvanmere/DepthProcessShader";
    static constexpr const char* PosterizationShader = "Korvanmere/RetroPosterization";
    static constexpr const char* PalettizationShader = "Korvanmere/RetroPalettization";

    // The low-resolution targets (scene values); the _HUD ones serve while
    // the large HUD is docked.
    std::shared_ptr<RenderTexture> RetroTexture320x200;
    std::shared_ptr<RenderTexture> RetroTexture320x200_HUD;
    std::shared_ptr<RenderTexture> RetroTexture640x400;
    std::shared_ptr<RenderTexture> RetroTexture640x400_HUD;
    // What the presentation camera shows (scene value).
    std::shared_ptr<RenderTexture> RetroPresentationTarget;

    RetroRenderer();
    ~RetroRenderer() override;

    // The target the main camera draws into in retro mode, or nullptr.
    const std::shared_ptr<RenderTexture>& RetroTexture() const { return retroTexture_; }
    // The material of the copy into the presentation target, or nullptr.
    const Material* PostprocessMaterial() const { return postprocessMaterial_.get(); }
    // 0 off, 1 for 320 x 200, 2 for 640 x 400.
    int32_t retroMode() const { return retroMode_; }
    bool postprocessingEnabled() const { return enablePostprocessing_; }
    // The palettization lookup texture, made the first time a palettization
    // material needs it and kept; nullptr before.
    const std::shared_ptr<VolumeTexture>& Lut() const { return lut_; }

    // Re-reads the retro settings: chooses the main camera's target and the
    // material, and shows the presenter exactly in retro mode. A shader that
    // is not found logs "Couldn't find retro shader {value}" and turns retro
    // mode off, giving the main and sky cameras the screen again.
    void UpdateSettings();
    // The copy goes through the material, or plainly; starts on.
    void TogglePostprocessing() { enablePostprocessing_ = !enablePostprocessing_; }

protected:
    void Start() override;
    void Update() override;
    void OnPreRender(Camera& camera) override;
    void OnPostRender(Camera& camera) override;

private:
    RetroPresentation* Presenter();
    void ChooseRenderTarget(const SettingsManager& settings);
    void ChooseMaterial(const SettingsManager& settings);
    // A material of the shader, or nullptr when the shader is missing.
    static std::unique_ptr<Material> MakeMaterial(const char* shader);
    // Gives the main camera and the sky camera the screen.
    void ShowOnScreen();

    Handle<RetroPresentation> retroPresenter_;
    std::shared_ptr<RenderTexture> retroTexture_;
    int32_t retroMode_ = 0;
    bool enablePostprocessing_ = true;
    std::unique_ptr<Material> postprocessMaterial_;
    std::shared_ptr<VolumeTexture> lut_;
};

} // namespace km
