#pragma once

#include "core/game/GameFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceCommand.h"
#include "engine/render/Graphics.h"
#include "engine/render/PostProcessSettings.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneRegistry.h"
#include "scene/retro/RetroPresentation.h"
#include "scene/retro/RetroRenderer.h"
#include "scene/retro/RetroViewServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// A game scene's retro view on the recording device: the game manager, the
// main camera with its retro renderer and the four low-resolution targets,
// the presentation camera and, when asked, a sky camera registered as the
// sky would. The shaders come from the source tree's assets.
class RetroViewFixture : public GameFixture
{
protected:
    RetroViewFixture()
    {
        RetroViewServices::Reset();
        ShaderLibrary::SetFolder(SourceAsset("Shaders"));
        Screen::SetSize(320, 240);
        manager = SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
    }
    ~RetroViewFixture() override
    {
        RetroViewServices::Reset();
        ColorBoost::PlaceProvider() = nullptr;
    }

    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }

    // Every object gone, then a new game manager (for the next case of a table).
    void NewScene()
    {
        SceneRegistry::Get().Reset();
        GameManager::ResetStatics();
        manager = SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
    }

    static std::shared_ptr<RenderTexture> Target(int32_t width, int32_t height, const char* name)
    {
        auto texture = std::make_shared<RenderTexture>(width, height, 24);
        texture->SetName(name);
        return texture;
    }

    static Camera* MakeCamera(const char* name, float depth, const char* tag = nullptr)
    {
        SceneObject* object = SceneObject::Create(name);
        if (tag)
            object->SetTag(tag);
        auto* camera = object->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }

    // The main camera and presenter; the retro settings are not applied yet.
    void BuildView()
    {
        mainCamera = MakeCamera("MainCamera", 0.0f, "MainCamera");
        mainCamera->SetClearFlags(CameraClearFlags::Depth);
        retro = mainCamera->sceneObject().AddComponent<RetroRenderer>();
        retro->RetroTexture320x200 = Target(320, 200, "320x200");
        retro->RetroTexture320x200_HUD = Target(320, 160, "320x200 HUD");
        retro->RetroTexture640x400 = Target(640, 400, "640x400");
        retro->RetroTexture640x400_HUD = Target(640, 320, "640x400 HUD");
        retro->RetroPresentationTarget = Target(640, 400, "presentation");
        presentationCamera = MakeCamera("PresentationCamera", 1.0f);
        presentationCamera->SetCullingMask(0);
        presenter = presentationCamera->sceneObject().AddComponent<RetroPresentation>();
        presenter->RetroPresentationSource = retro->RetroPresentationTarget;
    }

    // A sky camera at the main camera's depth - 3, as the sky sets it up.
    void AddSky()
    {
        sky = MakeCamera("SkyCamera", -3.0f);
        sky->SetCullingMask(0);
        RetroViewServices::SkyCamera = [this] { return sky; };
    }

    void ApplyRetro(int32_t mode, int32_t postProcessing = 0)
    {
        Settings().SetRetroRenderingMode(mode);
        Settings().SetPostProcessingInRetroMode(postProcessing);
        retro->UpdateSettings();
    }

    static std::vector<BlitCommand> Blits() { return Graphics::recorder().CommandsOf<BlitCommand>(); }
    static uint64_t Id(const std::shared_ptr<RenderTexture>& texture) { return texture ? texture->id() : 0; }

    // Where the camera's picture went in the last frame (the target of its
    // last BeginCamera, 0 the screen), or none when it did not draw.
    static std::optional<uint64_t> TargetDrawnInto(const Camera& camera)
    {
        std::optional<uint64_t> target;
        for (const auto& begin : Graphics::recorder().CommandsOf<BeginCameraCommand>())
            if (begin.camera == static_cast<uint32_t>(camera.GetInstanceID()))
                target = begin.target;
        return target;
    }

    // Colour clears of a target in the last frame (other than a camera's own).
    static int32_t ColorClearsOf(const std::shared_ptr<RenderTexture>& texture)
    {
        int32_t clears = 0;
        uint64_t active = 0;
        for (const DeviceCommand& command : Graphics::recorder().commands())
        {
            if (const auto* set = std::get_if<SetTargetCommand>(&command))
                active = set->target;
            else if (const auto* begin = std::get_if<BeginCameraCommand>(&command))
                active = begin->target;
            else if (const auto* clear = std::get_if<ClearCommand>(&command))
                clears += clear->color && active == Id(texture) ? 1 : 0;
        }
        return clears;
    }

    GameManager* manager = nullptr;
    Camera* mainCamera = nullptr;
    RetroRenderer* retro = nullptr;
    Camera* presentationCamera = nullptr;
    RetroPresentation* presenter = nullptr;
    Camera* sky = nullptr;
};

} // namespace km::fixtures
