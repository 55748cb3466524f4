/*
 * Works out each frame which part of the screen a camera should cover, and applies it only when
 * the request changes. Update chooses between the full view, the view above a docked HUD and the
 * aspect-corrected view; each ends in SetViewport, which compares with the last request. The UI
 * gets its rectangle in pixels, whereas the camera's is in fractions of the screen.
 */
#include "scene/retro/ViewportChanger.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Camera.h"
#include "scene/retro/RetroModeAspects.h"
#include "scene/retro/RetroRenderer.h"
#include "scene/retro/RetroViewServices.h"

namespace km {

void ViewportChanger::Awake() { camera_ = GetComponent<Camera>(); }

void ViewportChanger::Update()
{
    if (!GameServices::HasHUD || !GameServices::HasHUD())
        return;
    const int32_t width = AScreen::width(), height = AScreen::height();
    if (width <= 0 || height <= 0)
        return;
    const SettingsManager& settings = KorvanmereCore::Settings();
    const bool docked = settings.LargeHUD() && settings.LargeHUDDocked();
    const int32_t aspect = settings.RetroModeAspectCorrection();
    if (isRetroPresenter && aspect != static_cast<int32_t>(RetroModeAspects::Off))
    {
        SetRetroAspectViewport(aspect, width, height, docked);
        return;
    }
    RetroViewServices::CustomScreenRect(std::nullopt);
    if (!docked)
    {
        SetViewport(standardViewportRect);
        return;
    }
    // Pixels become a fraction of the screen: a 200 pixel HUD on a 1000 pixel high screen gives
    // 0.2, and the view takes the upper 0.8.
    const float hud = RetroViewServices::DockedHUDHeight() / static_cast<float>(height);
    SetViewport({0.0f, hud, 1.0f, 1.0f - hud});
}

void ViewportChanger::SetRetroAspectViewport(int32_t aspect, int32_t screenWidth, int32_t screenHeight, bool docked)
{
    const bool fourThree = aspect == static_cast<int32_t>(RetroModeAspects::FourThree);
    const float hud = docked ? RetroViewServices::DockedHUDHeight() : 0.0f;
    const float targetAspect = fourThree ? 4.0f / 3.0f : 1.6f;
    const auto w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    if (targetAspect > w / h)
    {
        // Narrower than the view: bars above and below.
        const float viewHeight = w / targetAspect;
        // Centres the view in the height left above the HUD. For 4:3 on 1000 x 1000 with a 100
        // pixel HUD, the view is 750 high and y is (1000 - 100 - 750) / 2 + 100 = 175.
        const float y = (h - hud - viewHeight) * 0.5f + hud;
        RetroViewServices::CustomScreenRect(Rect{0.0f, y, w, viewHeight});
        ActivateClearer();
        SetViewport({0.0f, y / h, 1.0f, viewHeight / h});
        return;
    }
    // Wider: bars left and right, the view as wide as the height allows.
    const auto viewWidth = static_cast<int32_t>(h / 6.0f / 200.0f * (fourThree ? 1600.0f : 1920.0f));
    // For 4:3 on 2000 x 1200 the view is 1600 wide and the margin 200, so the viewport starts at
    // 0.1 and is 0.8 wide. An odd leftover pixel goes to the view, as both margins are rounded
    // down alike.
    const int32_t margin = (screenWidth - viewWidth) / 2;
    const auto x = static_cast<float>(margin);
    RetroViewServices::CustomScreenRect(Rect{x, 0.0f, static_cast<float>(screenWidth - 2 * margin), h});
    ActivateClearer();
    SetViewport({x / w, hud / h, 1.0f - 2.0f * x / w, 1.0f - hud / h});
}

void ViewportChanger::ActivateClearer()
{
    if (Camera* clearer = retroClearerCamera.Get(); clearer && !clearer->sceneObject().activeSelf())
        clearer->sceneObject().SetActive(true);
}

void ViewportChanger::SetViewport(const Rect& rect)
{
    if (!camera_)
        camera_ = GetComponent<Camera>();
    Camera* camera = camera_.Get();
    // Without a camera the request isn't recorded, so the next frame tries again.
    if (rect == lastViewportRect_ || !camera)
        return;
    if (KorvanmereCore::Settings().RetroRenderingMode() == 0 || isRetroPresenter)
        camera->SetRect(rect);
    else
    {
        // The main camera in retro mode fills its low-resolution target;
        // the HUD variant of the target leaves room for a docked HUD.
        camera->SetRect(standardViewportRect);
        if (GameManager::HasInstance())
            if (RetroRenderer* retro = GameManager::Instance()->RetroRenderer())
                retro->UpdateSettings();
    }
    // Stores the request, not the rectangle applied. In retro mode the two can differ, and
    // comparing with the applied one would rerun UpdateSettings each frame while the HUD is
    // docked.
    lastViewportRect_ = rect;
}

} // namespace km
