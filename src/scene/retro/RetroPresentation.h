#pragma once

#include "engine/render/CameraHook.h"

#include <memory>

namespace km {

class RenderTexture;

// On the presentation camera: shows the retro picture (the retro
// renderer's presentation target) on the screen, in the camera's viewport,
// while the setting RetroRenderingMode is not 0.
class RetroPresentation final : public CameraHook
{
public:
    // The target shown (scene value).
    std::shared_ptr<RenderTexture> RetroPresentationSource;

    bool HasImageStep() const override;
    void OnRenderImage(Camera& camera, RenderTexture& source, RenderTexture& destination) override;
};

} // namespace km
