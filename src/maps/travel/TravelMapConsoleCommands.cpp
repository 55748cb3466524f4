/*
 * Hooks three commands into the developer console, each a lambda whose returned string is the
 * reply. Two of them set or clear one static flag on the travel map window and refuse while the
 * player is inside. The third turns its two arguments into names with spaces and hands them to the
 * player's GPS, which does the discovering.
 */
#include "maps/travel/TravelMapConsoleCommands.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

constexpr const char* revealOneName = "map_reveallocation";
constexpr const char* revealOneDescription =
    "Permanently reveals the location with [locationName] in region [regionName] on travelmap";
constexpr const char* revealOneUsage = "map_reveallocation [regionName] [locationName] - inside the name strings use "
                                       "underscores instead of spaces, e.g Drakespine_Mountains";

// Without a game manager the answer is false, so the two flag commands then go ahead rather than
// refuse.
bool PlayerInside()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game && game->IsPlayerInside();
}

// Works on its own copy, so the caller's argument keeps its underscores: "Drakespine_Mountains"
// comes back as "Drakespine Mountains".
std::string Spaced(std::string text)
{
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

} // namespace

void TravelMapConsoleCommands::RegisterCommands()
{
    ConsoleCommandsDatabase::RegisterCommand(
        "map_reveallocations", "Reveals undiscovered locations on travelmap (temporary)", "map_reveallocations",
        [](const std::vector<std::string>&) -> std::string {
            if (PlayerInside())
                return outsideOnly;
            // No location is marked as discovered here, which is why map_hidelocations can undo
            // this by clearing the same flag.
            KorvanmereTravelMapWindow::revealUndiscoveredLocations = true;
            return "undiscovered locations have been revealed (temporary) on the travelmap";
        });
    ConsoleCommandsDatabase::RegisterCommand(
        "map_hidelocations", "Hides undiscovered locations on travelmap", "map_hidelocations",
        [](const std::vector<std::string>&) -> std::string {
            if (PlayerInside())
                return outsideOnly;
            KorvanmereTravelMapWindow::revealUndiscoveredLocations = false;
            return "undiscovered locations have been hidden on the travelmap again";
        });
    ConsoleCommandsDatabase::RegisterCommand(
        revealOneName, revealOneDescription, revealOneUsage, [](const std::vector<std::string>& args) -> std::string {
            // Arguments past the second are ignored.
            if (args.size() < 2)
            {
                Log::Message("please provide both a region name as well as a location name");
                return fmt::format("{0}: {1}\n{2}", revealOneName, revealOneDescription, revealOneUsage);
            }
            const std::string region = Spaced(args[0]);
            const std::string location = Spaced(args[1]);
            try
            {
                GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
                PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
                // Thrown inside the try so that a missing tracker gets the same "Could not reveal
                // location" reply as a failed discovery.
                if (!gps)
                    throw std::runtime_error("the player has no position tracker");
                // The success text is returned unless this call throws; no result is checked.
                gps->DiscoverLocation(region, location);
                return fmt::format("revealed location {0} : {1} on the travelmap", region, location);
            }
            catch (const std::exception& error)
            {
                return fmt::format("Could not reveal location: {0}", error.what());
            }
        });
}

} // namespace km
