#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace km {

class HookLedger;

// What the player's input and look components ask of the subsystems above
// them; each registers its part at start-up. With nothing registered there
// is no UI root (key presses go nowhere, no text input box was ever
// closed) and no readied bow.
struct PlayerServices
{
    // The UI root's key event: a polled key went down or up.
    static std::function<void(int32_t keyCode, bool down)> OnKeyPress;
    // Real time (Time::realtimeSinceStartup) at which the UI root last
    // closed a text input box; none when it never did.
    static std::function<std::optional<float>()> TimeClosedInputMessageBox;
    // The readied first-person weapon is a bow.
    static std::function<bool()> IsBowReadied;

    // Registers the input manager with the game manager: pausing reaches
    // the input manager, the game manager reads its started and completed
    // actions, and the start-up report reads the mouse look; teleports turn
    // the mouse look, and action objects see the four move actions.
    static void RegisterWithGame();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
