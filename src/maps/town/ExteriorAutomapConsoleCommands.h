#pragma once

namespace km {

// "map_revealbuildings" and "map_hidebuildings": name plates also for the
// buildings the player has not found, until hidden again (never saved).
class ExteriorAutomapConsoleCommands
{
public:
    static constexpr const char* outsideOnly = "this command only has an effect when outside and at a location";
    static constexpr const char* noInstance = "ExteriorAutomap instance not found";

    // Registers both commands (an existing registration is kept).
    static void RegisterCommands();
};

} // namespace km
