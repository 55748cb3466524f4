#pragma once

namespace km {

// The travel map's developer-console commands: reveal or hide undiscovered
// locations for the session, and reveal one location for good.
class TravelMapConsoleCommands
{
public:
    static constexpr const char* outsideOnly = "this command only has an effect when outside";

    // Registers "map_reveallocations", "map_hidelocations" and "map_reveallocation".
    static void RegisterCommands();
};

} // namespace km
