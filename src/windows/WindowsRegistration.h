#pragma once

namespace km {

// Registers the character windows' answers into the seams of the libraries
// below them: the biography effects of a new character at the start of the
// game, and the demo window of the class questionnaire's scroll. The game
// calls it once at start-up.
class WindowsRegistration
{
public:
    static void RegisterWithGame();
};

} // namespace km
