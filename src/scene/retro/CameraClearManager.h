#pragma once

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace km {

// Chooses how the main camera clears its picture: outdoors only depth (the
// sky paints the background), inside a building or dungeon a solid colour.
// It acts only when the player goes in or out, so a clear mode set by
// something else stays until the next change. In retro mode the camera
// clears depth only, for good: the retro targets carry the picture.
class CameraClearManager final : public Component
{
public:
    // Scene value; the game manager's main camera when not set.
    Handle<Camera> mainCamera;
    CameraClearFlags cameraClearExterior = CameraClearFlags::Depth;
    CameraClearFlags cameraClearInterior = CameraClearFlags::SolidColor;
    Color cameraClearColor{0.0f, 0.0f, 0.0f, 1.0f};

protected:
    void Start() override;
    void Update() override;

private:
    bool lastInside_ = false;
    bool retroModeEnabled_ = false;
};

} // namespace km
