#pragma once

namespace km {

// Registers the windows' answers into the seams of the libraries below
// them: the biography effects of a new character at the start of the game,
// the demo window of the class questionnaire's scroll, and the window
// classes (inventory, trade, character sheet, save, start, the pause menu
// and the controls windows). The game calls it once at start-up.
class WindowsRegistration
{
public:
    static void RegisterWithGame();
};

} // namespace km
