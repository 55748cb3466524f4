#pragma once

namespace km {

class KorvanmereUI;

// Brings the Android layer into the game: the hooks it fills, what runs
// before the first scene, and its components in both scenes. In the mobile
// profile the screen manager watches the screen in each scene and the UI
// root gets the on-screen keyboard's manager; on a desktop in that profile
// the mouse also reports itself as one finger.
class AndroidRegistration
{
public:
    // Fills GameServices::SetScreenOrientation and initialises the pointer
    // capture's Java class (before the first scene). The game calls it once
    // at start-up.
    static void RegisterWithGame();
    // The start-up scene's part: the routine host (kept for the whole run)
    // and, in the mobile profile, the screen manager.
    static void BuildStartupScene();
    // The game scene's part, in the mobile profile: the screen manager and
    // the keyboard manager on the UI root.
    static void BuildGameScene(KorvanmereUI& ui);
    // Clears the layer's statics (used between tests).
    static void ResetStatics();
};

} // namespace km
