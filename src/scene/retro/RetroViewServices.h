#pragma once

#include "engine/math/Rect.h"

#include <functional>
#include <optional>

namespace km {

class HookLedger;

class Camera;

// What the retro view and the camera effects ask of the sky and of the
// user interface. Each registers its part when it exists; with nothing
// registered there is no sky camera (the retro view goes without it) and no
// large HUD height. Whether the UI root has its HUD is GameServices::HasHUD.
struct RetroViewServices
{
    // --- the sky ---
    // The sky's own camera (drawn before the main camera), or nullptr.
    static std::function<Camera*()> SkyCamera;

    // --- the UI root ---
    // Height in screen pixels of the large HUD while it is docked.
    static std::function<float()> LargeHUDScreenHeight;
    // The pixel rectangle that the UI lays itself out in, x and y from the
    // screen's bottom-left as viewports are (a docked HUD lies below it);
    // none: the whole screen.
    static std::function<void(std::optional<Rect> rect)> SetCustomScreenRect;

    // The registered answers, or their defaults when nothing is registered.
    static Camera* Sky();
    static float DockedHUDHeight();
    static void CustomScreenRect(std::optional<Rect> rect);

    // Gives the game manager's start-up report the retro renderer and
    // presenter, and the colour boost the player's place.
    static void RegisterWithGame();
    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
