#pragma once

namespace km {

// "map_revealall", "map_hideall" and "map_teleportmode": the developer
// console's ways to show or hide the whole 3D map and to allow the map's
// teleport click.
class AutomapConsoleCommands
{
public:
    static constexpr const char* insideOnly = "this command only has an effect when inside a dungeon";
    static constexpr const char* noInstance = "Automap instance not found";

    // Registers the three commands (an existing registration is kept).
    static void RegisterCommands();
};

} // namespace km
