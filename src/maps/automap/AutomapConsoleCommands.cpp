/*
 * Gives the developer console three commands that act on the automap. The handlers capture nothing
 * and look the map up when they run, so registering them needs no Automap to exist yet. Showing
 * and hiding share one helper that refuses unless the player is inside, while the teleport switch
 * has no such condition. Each handler answers with a text that tells the result or why nothing
 * happened.
 */
#include "maps/automap/AutomapConsoleCommands.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/game/GameManager.h"
#include "maps/automap/Automap.h"

namespace km {

namespace {

bool PlayerInside()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game && game->IsPlayerInside();
}

// The place is checked before the map, so outside the reply is insideOnly whether or not an
// Automap exists. Neither refusal changes the map.
std::string Whole(bool reveal)
{
    if (!PlayerInside())
        return AutomapConsoleCommands::insideOnly;
    Automap* map = Automap::instance();
    if (!map)
        return AutomapConsoleCommands::noInstance;
    if (reveal)
    {
        map->RevealAll();
        return "dungeon has been completely revealed on the automap";
    }
    map->HideAll();
    return "hide complete on automap";
}

} // namespace

void AutomapConsoleCommands::RegisterCommands()
{
    if (!ConsoleCommandsDatabase::HasCommand("map_revealall"))
        ConsoleCommandsDatabase::RegisterCommand(
            "map_revealall", "Reveals entire map (including disconnected dungeon segments) on automap", "map_revealall",
            [](const std::vector<std::string>&) { return Whole(true); });
    if (!ConsoleCommandsDatabase::HasCommand("map_hideall"))
        ConsoleCommandsDatabase::RegisterCommand("map_hideall", "Hides entire map", "map_hideall",
                                                 [](const std::vector<std::string>&) { return Whole(false); });
    if (!ConsoleCommandsDatabase::HasCommand("map_teleportmode"))
        ConsoleCommandsDatabase::RegisterCommand(
            "map_teleportmode",
            "toggles (enables or disables) debug teleport mode (Control+Shift+Left Mouse Click on a dungeon segment "
            "will teleport player to it)",
            "map_teleportmode", [](const std::vector<std::string>&) -> std::string {
                Automap* map = Automap::instance();
                if (!map)
                    return AutomapConsoleCommands::noInstance;
                // Flips the flag, then reads it back for the reply, so the text tells the new
                // state: off becomes on and answers "enabled".
                map->SetDebugTeleportMode(!map->DebugTeleportMode());
                return map->DebugTeleportMode() ? "debug teleport mode has been enabled"
                                                : "debug teleport mode has been disabled";
            });
}

} // namespace km
