#pragma once

namespace km {

class KorvanmereUI;

// Brings the interface into the game: the hooks through which the core,
// the player's input and the scene reach the UI root and its dialogs, the
// debug labels in the interface's default font, and the root's scene
// object.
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
    // The dialogs: GameServices::MessageBox, ActionServices::ShowTextBox and
    // ShowInputBox, ActivationServices::ShowMessageBox (click to close, or
    // Yes and No), DungeonServices::ShowMessage and ShowListPicker (each
    // over the current top window; nothing without a root). Part of
    // RegisterWithGame.
    static void RegisterDialogs();
    // The movie window as VidPlayer with the window factory, and its start
    // and end events passed on to MusicServices. Part of RegisterWithGame.
    static void RegisterMovies();

    // The game scene's object "KorvanmereUI": a two-dimensional AudioSource,
    // a KorvanmereAudioSource, the screen fade and the root, its global filter mode from the
    // GUIFilterMode setting.
    static KorvanmereUI* BuildUIObject();
};

} // namespace km
