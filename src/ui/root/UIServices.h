#pragma once

#include <functional>
#include <memory>
#include <string>

namespace km {

class Button;
class HookLedger;
class IUserInterfaceManager;
class IUserInterfaceWindow;
class Panel;

// What the interface asks of player control (the screen fade and player
// activation) and of the rules (the player's notebook), each of which
// registers its part when it exists. With nothing registered no fade is
// ever in progress (nothing to clear), the HUD's panel is nobody's fade
// target, resuming the game gives the world no click delay, and the HUD's
// popup lines reach no notebook (they are dropped), and a colour-picker
// button opens no picker (its click says so in the log, once).
struct UIServices
{
    // --- the screen fade (player control) ---
    static std::function<bool()> FadeInProgress;
    // Makes the fade panel clear at once and stops any fade.
    static std::function<void()> ClearFade;
    // The panel the fade acts on (the HUD's parent panel).
    static std::function<void(Panel* target)> SetFadeTarget;

    // --- player activation (player control) ---
    // A click in the world activates nothing for `delay` seconds (0 to 1).
    static std::function<void(float delay)> SetClickDelay;

    // --- the player's notebook (rules) ---
    // Keeps a line of HUD popup text among the notebook's messages.
    static std::function<void(const std::string& message)> AddNotebookMessage;

    // --- the colour picker (settings windows) ---
    // A new picker window that edits the button's background colour, to be
    // pushed on `manager` over `previous`.
    static std::function<std::shared_ptr<IUserInterfaceWindow>(
        IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous, Button& button)>
        CreateColorPicker;

    // The registered answers, or nothing when nothing is registered.
    static bool IsFadeInProgress();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
