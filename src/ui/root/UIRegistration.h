#pragma once

namespace km {

class KorvanmereUI;

// Brings the interface into the game: the hooks through which the core,
// the player's input and the scene reach the UI root, the debug labels in
// the interface's default font, and the root's scene object. The HUD, the
// message boxes and the dispatch of UI messages come with their windows;
// until then HUD texts and message boxes go nowhere and UI messages are
// taken and dropped.
class UIRegistration
{
public:
    // Fills the hooks of GameServices (PostMessage, TopWindow, WindowCount,
    // HasHUD, SetHUDEnabled, SetShowVersionText; the root raises
    // OnWindowChange), PlayerServices (OnKeyPress, TimeClosedInputMessageBox),
    // InterfaceServices (GlobalFilterMode), RetroViewServices
    // (SetCustomScreenRect) and UIServices (the root's screen fade: in
    // progress, clear, its target panel), and makes GuiLabel draw with the root's
    // DefaultFont. Each hook answers for the current root and does nothing
    // (or answers "none") while there is none.
    static void RegisterWithGame();

    // The game scene's object "KorvanmereUI": a two-dimensional AudioSource,
    // a KorvanmereAudioSource, the screen fade and the root, its global filter mode from the
    // GUIFilterMode setting.
    static KorvanmereUI* BuildUIObject();
};

} // namespace km
