/*
 * Answers from the live settings, HUD state and window size on each call and stores nothing, so a
 * resize or a changed setting shows in the next result.
 */
#include "player/weapons/FirstPersonScreen.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "player/motor/MotionServices.h"
#include "scene/retro/RetroViewServices.h"

#include <cmath>
#include <optional>

namespace km {

Rect FirstPersonScreen::ScreenRect()
{
    // An unset hook and a hook that returns nothing both end in the full-screen rectangle.
    const std::optional<Rect> custom = MotionServices::CustomScreenRect ? MotionServices::CustomScreenRect()
                                                                        : std::nullopt;
    return custom ? *custom
                  : Rect(0.0f, 0.0f, static_cast<float>(AScreen::width()), static_cast<float>(AScreen::height()));
}

float FirstPersonScreen::LargeHUDOffset()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    // HasHUD is an optional hook, so it is tested before it is called; a docked HUD lifts the
    // sprite whatever the undocked setting says.
    if (GameServices::HasHUD && GameServices::HasHUD() && settings.LargeHUD() &&
        (settings.LargeHUDUndockedOffsetWeapon() || settings.LargeHUDDocked()))
        return std::trunc(RetroViewServices::DockedHUDHeight());
    return 0.0f;
}

float FirstPersonScreen::FilterScale() { return KorvanmereCore::Settings().MainFilterMode() != 0 ? 1.01f : 1.0f; }

} // namespace km
