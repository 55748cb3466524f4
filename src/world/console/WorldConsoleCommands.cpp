/*
 * Holds console commands that change the weather, refresh building names and toggle debug text,
 * and registers them. Each command is a struct of static strings and an Execute function, which
 * ConsoleArgs::Register takes as a type. Execute gets the typed arguments and returns the text to
 * show. Register also brings in the dump commands, so one call covers both groups.
 */
#include "world/console/WorldConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "core/console/DefaultCommands.h"
#include "core/console/HelpCommand.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "scene/diagnostics/FPSDisplay.h"
#include "time/WorldTime.h"
#include "world/console/WorldDumpCommands.h"
#include "world/environment/weather/WeatherManager.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <array>

namespace km {

namespace {

struct SetWeather
{
    static constexpr const char* name = "set_weather";
    static constexpr const char* description = "Sets the weather to indicated type";
    static constexpr const char* usage =
        "set_weather [#] \n0 = Sunny \n1 = Cloudy \n2 = Overcast \n3 = Fog \n4 = Rain \n5 = Thunder \n6 = Snow";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // The order must match both the usage text and the values of WeatherType, since the typed
        // number indexes this list and is cast to the enum: 4 sets and reports Rain.
        static constexpr std::array<const char*, 7> names = {"Sunny", "Cloudy",  "Overcast", "Fog",
                                                             "Rain",  "Thunder", "Snow"};
        WeatherManager* weather = GameManager::Instance()->WeatherManager();
        const std::optional<int32_t> type = args.empty() ? std::nullopt : ConsoleArgs::ParseInt(args[0]);
        // A missing argument, one that does not parse or a number outside 0 to 6 shows the help
        // block. The test for an empty type must come before it is dereferenced.
        if (!weather || !type || *type < 0 || *type > 6)
            return HelpCommand::Block(name);
        weather->SetWeather(static_cast<WeatherType>(*type));
        return std::string("Set weather: ") + names[*type];
    }
};

struct RefreshBuildingNames
{
    static constexpr const char* name = "refresh_buildingnames";
    static constexpr const char* description = "Refresh discovered building names in current location. Used for "
                                               "testing localization and debugging stale discovery data.";
    static constexpr const char* usage = "refresh_buildingnames";

    static std::string Execute(const std::vector<std::string>&)
    {
        GameManager::Instance()->PlayerGPS()->RefreshBuildingNamesInCurrentLocation();
        return "Finished";
    }
};

struct Tdbg
{
    static constexpr const char* name = "tdbg";
    static constexpr const char* description = "Toggles if the debug information is displayed";
    static constexpr const char* usage = "tdbg";

    static std::string Execute(const std::vector<std::string>&)
    {
        // Flips the one shared flag, then copies its new value to each display rather than
        // flipping them one by one, so a display that was out of step falls back in line.
        DefaultCommands::showDebugStrings = !DefaultCommands::showDebugStrings;
        const bool show = DefaultCommands::showDebugStrings;
        GameManager* manager = GameManager::Instance();
        if (StreamingWorld* world = manager->StreamingWorld())
            world->ShowDebugString = show;
        KorvanmereCore::Instance()->WorldTime().ShowDebugString = show;
        // Only the first player found playing gets the flag; the loop ends there.
        for (KorvanmereSongPlayer* player : SceneObject::FindObjectsOfType<KorvanmereSongPlayer>())
        {
            if (player->IsPlaying)
            {
                player->ShowDebugString = show;
                break;
            }
        }
        FPSDisplay* display = FPSDisplay::fpsDisplay();
        // The display is created on the game manager's object when none exists yet.
        if (!display)
            display = manager->sceneObject().AddComponent<FPSDisplay>();
        display->ShowDebugString = show;
        return "Debug string show: " + ConsoleArgs::BoolText(show);
    }
};

} // namespace

void WorldConsoleCommands::Register()
{
    ConsoleArgs::Register<SetWeather>();
    ConsoleArgs::Register<RefreshBuildingNames>();
    ConsoleArgs::Register<Tdbg>();
    WorldDumpCommands::Register();
}

} // namespace km
