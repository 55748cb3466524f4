#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {

class Camera;

// On a camera: fits its viewport to the screen each frame while the UI root
// has its HUD. The view ends above a docked large HUD; the retro presenter
// with aspect correction (setting RetroModeAspectCorrection) shows a 4:3 or
// 16:10 view centred between bars, which `retroClearerCamera` clears, and
// tells the UI to lay itself out over the view. In retro mode the main
// camera keeps its full viewport on the low-resolution target, whose HUD
// variant the retro renderer picks instead. Nothing happens while the
// screen has no size (a minimised window).
class ViewportChanger final : public Component
{
public:
    // This camera presents the retro picture (scene value).
    bool isRetroPresenter = false;
    // Clears the bars beside an aspect-corrected view (scene value);
    // activated by the aspect correction, never deactivated here.
    Handle<Camera> retroClearerCamera;
    // The viewport without a docked HUD.
    Rect standardViewportRect{0.0f, 0.0f, 1.0f, 1.0f};

    // The rectangle last requested.
    const Rect& lastViewportRect() const { return lastViewportRect_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The aspect-corrected view of the retro presenter.
    void SetRetroAspectViewport(int32_t aspect, int32_t screenWidth, int32_t screenHeight, bool docked);
    // Applies a request that differs from the last one.
    void SetViewport(const Rect& rect);
    void ActivateClearer();

    Handle<Camera> camera_;
    Rect lastViewportRect_{};
};

} // namespace km
