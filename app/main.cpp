// The korvanmere executable.
#include "CommandLineOptions.h"
#include "Game.h"
#include "GameScene.h"
#include "GameStart.h"
#include "PersistentDataCheck.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/app/PersistentFolderLock.h"
#include "core/content/DataFolderCheck.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets up the folders, the log and the start-up scene, then runs the frame loop.
int RunGame(const km::CommandLine& commandLine, const std::vector<std::string>& taps)
{
    // The persistent folder given on the command line is used as it is;
    // otherwise it is resolved from the portable marker, the recorded folder
    // or the platform default. Then the log goes to "Player.log" there.
    if (commandLine.mobile)
        km::KorvanmereCoreApplication::SetMobileProfile(true);
    if (!commandLine.persistentDataFolder.empty())
        km::KorvanmereCoreApplication::UsePersistentDataPath(commandLine.persistentDataFolder);
    km::KorvanmereCoreApplication::SubsystemInit();
    km::Log::Message("Korvanmere starting");

    // The content root lives in the start-up scene: it finds the classic data
    // folder (under --data for this run, without saving the setting) and
    // opens the content reader over it.
    if (!commandLine.dataFolder.empty())
    {
        // Said at once on standard error; the search then goes on as usual.
        const std::string problem = km::DataFolderCheck::Problem(commandLine.dataFolder);
        if (!problem.empty())
            std::fprintf(stderr, "Korvanmere: --data: %s\n", problem.c_str());
        km::KorvanmereCore::Settings().SetMyKorvanmerePath(commandLine.dataFolder);
    }
    km::RegisterGame();

    km::EngineOptions options;
    options.headless = commandLine.headless;
    options.frames = commandLine.frames;
    for (const std::string& tap : taps)
        if (const std::optional<std::pair<int32_t, km::KeyCode>> parsed = km::CommandLineOptions::ParseTap(tap))
            options.taps.push_back(*parsed);
    const int32_t result = km::Engine::Run(options);
    if (result != 0)
        std::fprintf(stderr, "Korvanmere cannot show its window; run it with --headless to do without a display.\n");
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Korvanmere: a first-person role-playing game rebuilt from your own classic data folder"};
    km::CommandLine& commandLine = km::CommandLine::Current();
    for (int i = 1; i < argc; ++i)
        commandLine.arguments.emplace_back(argv[i]);
    std::vector<std::string> taps;
    km::CommandLineOptions::Declare(app, commandLine, taps);
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        // What was wrong, then the usage.
        std::fprintf(stderr, "Korvanmere: %s\n\n%s", e.what(), app.help().c_str());
        return 2;
    }
    if (!commandLine.assetsFolder.empty())
        km::Paths::SetAssetsPath(commandLine.assetsFolder);
    if (const std::string problem = km::CommandLineOptions::LaunchQuestProblem(km::LaunchQuestOption());
        !problem.empty())
    {
        std::fprintf(stderr, "Korvanmere: --quest: %s\n", problem.c_str());
        return 2;
    }
    // A folder for settings, saves and logs that cannot serve would leave the
    // game running with nothing kept: said at once, as a usage fault.
    if (!commandLine.persistentDataFolder.empty())
        if (const std::string problem = km::PersistentDataCheck::Problem(commandLine.persistentDataFolder);
            !problem.empty())
        {
            std::fprintf(stderr, "Korvanmere: --persistent-data: %s\n", problem.c_str());
            return 2;
        }
    try
    {
        return RunGame(commandLine, taps);
    }
    catch (const km::PersistentFolderInUse& e)
    {
        // Two copies on one folder would write over each other's saves and logs.
        std::fprintf(stderr,
                     "Korvanmere could not start: %s\nClose the other copy first, or give this one another folder "
                     "with --persistent-data.\n",
                     e.what());
        return 1;
    }
    catch (const std::exception& e)
    {
        // A fault before the frame loop (missing built-in assets, an
        // unusable folder) ends the start with a clear message, not an abort.
        std::fprintf(stderr, "Korvanmere could not start: %s\n", e.what());
        return 1;
    }
}
