/*
 * Redirects the main and sky cameras into a small target and copies the result to the presentation
 * target. UpdateSettings picks the target and material, and the frame methods then work from that
 * stored choice: Update moves the sky camera onto the target, OnPreRender clears it when nothing
 * else will, and OnPostRender makes the copy. A retroMode_ of 0 makes all three do nothing, which
 * is also how a missing shader switches the view off.
 */
#include "scene/retro/RetroRenderer.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeTexture.h"
#include "scene/retro/PalettizationLut.h"
#include "scene/retro/RetroPresentation.h"
#include "scene/retro/RetroViewServices.h"

#include <string>

namespace km {

// The constructor and destructor are defined here because the header only forward-declares
// Material, and unique_ptr needs the complete type to delete it.
RetroRenderer::RetroRenderer() = default;
RetroRenderer::~RetroRenderer() = default;

RetroPresentation* RetroRenderer::Presenter()
{
    // Asks the game manager only while the handle is empty, so a presenter that turns up later is
    // still found. Callers must expect null.
    if (!retroPresenter_ && GameManager::HasInstance())
        retroPresenter_ = GameManager::Instance()->RetroPresenter();
    return retroPresenter_.Get();
}

void RetroRenderer::Start() { Presenter(); }

void RetroRenderer::UpdateSettings()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    retroMode_ = settings.RetroRenderingMode();
    // The order matters: ChooseMaterial may fail, drop the target just chosen and set retroMode_
    // to 0, and the presenter and sky steps below must see that final value.
    ChooseRenderTarget(settings);
    ChooseMaterial(settings);
    if (RetroPresentation* presenter = Presenter())
        presenter->sceneObject().SetActive(retroMode_ != 0);
    // Update only ever puts the sky camera onto the retro target, so it has to be taken off here.
    if (retroMode_ == 0)
        if (Camera* sky = RetroViewServices::Sky())
            sky->SetTargetTexture(nullptr);
}

void RetroRenderer::ChooseRenderTarget(const SettingsManager& settings)
{
    Camera* camera = GetComponent<Camera>();
    const int32_t mode = settings.RetroRenderingMode();
    if (mode == 0)
    {
        retroTexture_ = nullptr;
        if (camera)
            camera->SetTargetTexture(nullptr);
        return;
    }
    // A size is taken only when its plain target is set; any other case
    // leaves the target as it was.
    const bool docked = settings.LargeHUD() && settings.LargeHUDDocked();
    if (mode == 1 && RetroTexture320x200)
        retroTexture_ = docked ? RetroTexture320x200_HUD : RetroTexture320x200;
    else if (mode == 2 && RetroTexture640x400)
        retroTexture_ = docked ? RetroTexture640x400_HUD : RetroTexture640x400;
    else
        return;
    if (camera)
        camera->SetTargetTexture(retroTexture_);
}

std::unique_ptr<Material> RetroRenderer::MakeMaterial(const char* shader)
{
    std::shared_ptr<Shader> found = Shader::Find(shader);
    if (!found)
        return nullptr;
    auto material = std::make_unique<Material>(std::move(found));
    material->SetName(shader);
    return material;
}

void RetroRenderer::ChooseMaterial(const SettingsManager& settings)
{
    const int32_t value = settings.PostProcessingInRetroMode();
    switch (value)
    {
    // Assigning the result drops the previous material even when the shader is missing; the null
    // is then caught after the switch.
    case 0: postprocessMaterial_ = MakeMaterial(DepthProcessShader); break;
    case 1:
    case 2:
        postprocessMaterial_ = MakeMaterial(PosterizationShader);
        // Values 1 and 2 share a shader and differ only in this keyword, as do 3 and 4 below.
        if (postprocessMaterial_)
            postprocessMaterial_->SetKeyword(ExcludeSkyKeyword, value == 2);
        break;
    case 3:
    case 4:
        postprocessMaterial_ = MakeMaterial(PalettizationShader);
        if (postprocessMaterial_)
        {
            // Built once; a later change of the shift keeps the first texture.
            if (!lut_)
                lut_ = PalettizationLut::Create(settings.PalettizationLUTShift());
            postprocessMaterial_->Set(PalettizationLut::LutProperty, std::static_pointer_cast<Texture>(lut_));
            postprocessMaterial_->SetKeyword(ExcludeSkyKeyword, value == 4);
        }
        break;
    default: break; // keeps the material there is
    }
    // Null here means a missing shader, or an unknown value with no earlier material to keep.
    if (postprocessMaterial_)
        return;
    Log::Error("Couldn't find retro shader " + std::to_string(value));
    retroMode_ = 0;
    ShowOnScreen();
}

void RetroRenderer::ShowOnScreen()
{
    retroTexture_ = nullptr;
    if (Camera* camera = GetComponent<Camera>())
        camera->SetTargetTexture(nullptr);
    if (Camera* sky = RetroViewServices::Sky())
        sky->SetTargetTexture(nullptr);
}

void RetroRenderer::Update()
{
    // The sky draws into the low-resolution picture too.
    Camera* sky = RetroViewServices::Sky();
    // Checked each frame, so a sky camera registered later or a newly chosen target is picked up;
    // the comparison avoids setting the same target again.
    if (retroMode_ != 0 && sky && retroTexture_ && sky->targetTexture() != retroTexture_)
        sky->SetTargetTexture(retroTexture_);
}

void RetroRenderer::OnPreRender(Camera& camera)
{
    if (retroMode_ == 0 || !retroTexture_ || camera.targetTexture() != retroTexture_)
        return;
    // Leaving out the sky needs the depth of what the camera draws.
    if (postprocessMaterial_ && postprocessMaterial_->HasKeyword(ExcludeSkyKeyword))
        camera.SetDepthTexture(true);
    // A camera that keeps the colour of its target relies on the sky camera
    // to paint it first; without one the last frame would show through.
    const Camera* sky = RetroViewServices::Sky();
    // The sky counts as painter only if it is active, shares this target and has the lower depth,
    // so that it draws first: depth -1 against 0 passes, equal depths don't.
    const bool skyPaints = sky && sky->isActiveAndEnabled() && sky->targetTexture() == retroTexture_ &&
                           sky->depth() < camera.depth();
    if (camera.clearFlags() != CameraClearFlags::SolidColor && !skyPaints)
    {
        Graphics::SetRenderTarget(retroTexture_.get());
        Graphics::Clear(true, true, Engine::clearColor());
    }
}

void RetroRenderer::OnPostRender(Camera&)
{
    if (retroMode_ == 0 || !retroTexture_ || !RetroPresentationTarget || !postprocessMaterial_)
        return;
    // A null material makes this a plain copy, so toggling post-processing off still updates the
    // presented picture.
    Graphics::Blit(*retroTexture_, RetroPresentationTarget.get(),
                   enablePostprocessing_ ? postprocessMaterial_.get() : nullptr);
}

} // namespace km
