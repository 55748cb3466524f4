#pragma once

namespace km {

// Registers the maps into the game: the window classes of the travel map,
// the travel and teleport popups and the transport window, the travel
// map's save record and its console commands, and the log line that names
// the player's region once the world first stands. The game calls it once
// at start-up.
class MapsRegistration
{
public:
    static void RegisterWithGame();
};

} // namespace km
