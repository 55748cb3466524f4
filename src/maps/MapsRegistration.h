#pragma once

namespace km {

// Registers the maps into the game: the window classes of the travel map,
// the travel and teleport popups, the transport window and the town map,
// the travel map's save record and its console commands, the 3D map's
// memory file ("AutomapData.txt"), and the log line that names the
// player's region once the world first stands. The game calls it once at
// start-up.
class MapsRegistration
{
public:
    static void RegisterWithGame();
    // The game scene's "Automap" with its "InteriorAutomap" and
    // "ExteriorAutomap" objects: the 3D map of buildings and dungeons on
    // the first, the town map model on the second.
    static void BuildGameScene();
};

} // namespace km
