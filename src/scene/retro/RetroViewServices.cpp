/*
 * Holds the hooks through which the sky and the user interface serve the retro view, and wraps
 * each in a call that works without a registration. The wrappers test the hook first because
 * calling an empty std::function throws.
 */
#include "scene/retro/RetroViewServices.h"

#include "core/game/GameManager.h"
#include "scene/retro/ColorBoostRenderer.h"
#include "scene/retro/RetroPresentation.h"
#include "scene/retro/RetroRenderer.h"
#include "utility/HookLedger.h"

namespace km {

std::function<Camera*()> RetroViewServices::SkyCamera;
std::function<float()> RetroViewServices::LargeHUDScreenHeight;
std::function<void(std::optional<Rect>)> RetroViewServices::SetCustomScreenRect;

Camera* RetroViewServices::Sky() { return SkyCamera ? SkyCamera() : nullptr; }

float RetroViewServices::DockedHUDHeight() { return LargeHUDScreenHeight ? LargeHUDScreenHeight() : 0.0f; }

void RetroViewServices::CustomScreenRect(std::optional<Rect> rect)
{
    if (SetCustomScreenRect)
        SetCustomScreenRect(rect);
}

void RetroViewServices::RegisterWithGame()
{
    GameManager::RegisterPropertyReader(GameManager::Property::RetroRenderer,
                                        [](GameManager& manager) { return manager.RetroRenderer(); });
    GameManager::RegisterPropertyReader(GameManager::Property::RetroPresenter,
                                        [](GameManager& manager) { return manager.RetroPresenter(); });
    ColorBoostRenderer::Install();
}

void RetroViewServices::Reset()
{
    // Clears the three hooks only; the property readers and the colour boost set up by
    // RegisterWithGame stay. A new hook must be added both here and in ListHooks.
    SkyCamera = nullptr;
    LargeHUDScreenHeight = nullptr;
    SetCustomScreenRect = nullptr;
}

void RetroViewServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("SkyCamera", SkyCamera);
    ledger.Add("LargeHUDScreenHeight", LargeHUDScreenHeight);
    ledger.Add("SetCustomScreenRect", SetCustomScreenRect);
}

} // namespace km
