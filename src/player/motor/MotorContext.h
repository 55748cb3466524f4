#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace km {

class IPlayerEntity;
class SceneObject;

// What the player's motors read of the game around them, each answer safe
// while its source is missing: the player's entity (nullptr without one),
// whether the player is inside a building or dungeon (outdoors without an
// enter/exit component), the main camera's object and the pause.
struct MotorContext
{
    static IPlayerEntity* Entity();
    static bool IsPlayerInside();
    // The object tagged "MainCamera"; nullptr when there is none.
    static SceneObject* MainCameraObject();
    static bool IsGamePaused();
    // The localized text of a key (collection Internal) as a line of the
    // HUD's popup text; logged as "HUD: <text>" whether a HUD shows it or not.
    static void ShowLocalizedHUDText(std::string_view key);
    static void ShowHUDText(const std::string& text);

    // The masks of the motors' casts: the solid layers, and the default
    // ray layers, both without the player's own layer. A cast from inside
    // the player's capsule would miss it anyway; left out, it neither costs
    // a penetration test nor stands the player on its own head.
    static uint32_t CorporealMask();
    static uint32_t DefaultMask();
};

} // namespace km
