#pragma once

#include "engine/render/CameraHook.h"

namespace km {

// On a camera: the camera draws without the scene's fog, which is switched
// off just before it draws and back to what it was just after, so every
// other camera keeps it.
class NoFogCamera final : public CameraHook
{
public:
    void OnPreRender(Camera& camera) override;
    void OnPostRender(Camera& camera) override;

private:
    bool doWeHaveFogInScene_ = false;
};

} // namespace km
