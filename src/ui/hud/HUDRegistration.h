#pragma once

namespace km {

class KorvanmereUI;
class SceneObject;

// Brings the HUD into the game: the hooks through which the core, the
// scene's actions and the retro view reach it, the UI root's HUD step, and
// the HUD's components on the player.
class HUDRegistration
{
public:
    // Fills GameServices::AddHUDText, ActionServices::AddHUDTokens and
    // PopupMessage (popup lines of the HUD; dropped while there is none) and
    // RetroViewServices::LargeHUDScreenHeight (the large HUD's ScreenHeight;
    // 0 without a HUD or while the large HUD is off).
    static void RegisterWithGame();

    // The root makes and pushes a KorvanmereHUD once the data folder is
    // validated.
    static void EnableHUD(KorvanmereUI& root);

    // The player's vitals detector, damage flash and new-location alert.
    static void AddPlayerComponents(SceneObject& player);
};

} // namespace km
