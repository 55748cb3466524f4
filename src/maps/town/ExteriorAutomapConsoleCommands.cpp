/*
 * Switches the town map's reveal flag from the console. Both commands run through one helper,
 * which refuses while the player is inside, then looks up the map component and sets the flag;
 * whichever way it ends, it returns the command's answer text.
 */
#include "maps/town/ExteriorAutomapConsoleCommands.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/game/GameManager.h"
#include "maps/town/ExteriorAutomap.h"

#include <string>
#include <vector>

namespace km {

namespace {

// Without a game manager this is false, so the command goes on to look for the map.
bool PlayerInside()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game && game->IsPlayerInside();
}

std::string SetReveal(bool reveal, const char* answer)
{
    if (PlayerInside())
        return ExteriorAutomapConsoleCommands::outsideOnly;
    ExteriorAutomap* map = ExteriorAutomap::instance();
    if (!map)
        return ExteriorAutomapConsoleCommands::noInstance;
    // Only the flag changes here; this call rebuilds no name plate.
    map->SetRevealUndiscoveredBuildings(reveal);
    return answer;
}

} // namespace

void ExteriorAutomapConsoleCommands::RegisterCommands()
{
    // Each name is checked on its own, so when one is already taken the other command is still
    // registered.
    if (!ConsoleCommandsDatabase::HasCommand("map_revealbuildings"))
        ConsoleCommandsDatabase::RegisterCommand(
            "map_revealbuildings", "Reveals undiscovered buildings on exterior automap (temporary)",
            "map_revealbuildings", [](const std::vector<std::string>&) {
                return SetReveal(true, "undiscovered buildings have been revealed (temporary) on the exterior automap");
            });
    if (!ConsoleCommandsDatabase::HasCommand("map_hidebuildings"))
        ConsoleCommandsDatabase::RegisterCommand(
            "map_hidebuildings", "Hides undiscovered buildings on exterior automap", "map_hidebuildings",
            [](const std::vector<std::string>&) {
                return SetReveal(false, "undiscovered buildings have been hidden on the exterior automap again");
            });
}

} // namespace km
