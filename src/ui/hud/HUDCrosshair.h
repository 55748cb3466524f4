#pragma once

#include "engine/math/Vector2.h"
#include "ui/elements/BaseScreenComponent.h"

#include <memory>

namespace km {

class Texture2D;

// The aiming cross in the middle of the view: the app picture "Crosshair"
// at its own size times CrosshairScale (the HUD's 0.75 by default), centred
// on the screen, or, with the large HUD docked, in the middle of the area
// above it. Hidden while the mouse cursor is active. The interaction-mode
// icon may swap its picture (crosshairSize follows the picture shown).
// Main thread only.
class HUDCrosshair : public BaseScreenComponent
{
public:
    static constexpr const char* defaultCrosshairFilename = "Crosshair";

    HUDCrosshair();
    ~HUDCrosshair() override;

    std::shared_ptr<Texture2D> CrosshairTexture;
    // The size of the picture shown, in pixels.
    Vector2 crosshairSize;
    float CrosshairScale = 1.0f;

    // While enabled and with a picture: the picture, its size, the docked
    // large HUD's offset, then the element update.
    void Update() override;
    // Only while the mouse cursor is not active.
    void Draw() override;
};

} // namespace km
