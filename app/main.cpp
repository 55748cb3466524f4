// The korvanmere executable.
#include "Game.h"
#include "GameScene.h"
#include "GameStart.h"
#include "PersistentDataCheck.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/DataFolderCheck.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/input/KeyCode.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// "KEY@FRAME" of --tap: a key name of the bindings file and a frame number.
std::optional<std::pair<int32_t, km::KeyCode>> ParseTap(const std::string& text)
{
    const size_t at = text.rfind('@');
    if (at == std::string::npos)
        return std::nullopt;
    const std::optional<km::KeyCode> key = km::KeyCodeFromNameIgnoreCase(std::string_view(text).substr(0, at));
    int32_t frame = -1;
    const char* begin = text.data() + at + 1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, frame);
    if (!key || *key == km::KeyCode::None || error != std::errc() || stop != end || begin == end || frame < 0)
        return std::nullopt;
    return std::pair(frame, *key);
}

// Sets up the folders, the log and the start-up scene, then runs the frame loop.
int RunGame(const km::CommandLine& commandLine, const std::vector<std::string>& taps)
{
    if (!commandLine.assetsFolder.empty())
        km::Paths::SetAssetsPath(commandLine.assetsFolder);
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
        if (const std::optional<std::pair<int32_t, km::KeyCode>> parsed = ParseTap(tap))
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
    app.add_flag("--headless", commandLine.headless, "Run without a window, GPU or audio device");
    app.add_option("--frames", commandLine.frames, "Run this many frames, then exit")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                int64_t frames = -1;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
                if (error != std::errc() || end != text.data() + text.size() || frames < 0 || frames > INT32_MAX)
                    return "must be 0 or more, not '" + text + "'";
                return {};
            },
            "N"));
    app.add_option("--data", commandLine.dataFolder, "Classic data folder (the folder holding VESSA2)");
    app.add_option("--persistent-data", commandLine.persistentDataFolder, "Folder for settings, saves and logs");
    app.add_option("--assets", commandLine.assetsFolder, "Read-only assets folder");
    app.add_option("--import", commandLine.importPath, "Answer every file or folder pick with this path");
    app.add_flag("--mobile", commandLine.mobile,
                 "Play as on a phone: the window stands in for the display, the mouse for one finger, and text "
                 "boxes take the on-screen keyboard");
    app.add_option("--start", commandLine.startMethod,
                   "Start at the title (title, the default), as a new character (new), from classic save slot N "
                   "(classic:N) or from save N (load:N)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return km::ParseStartChoice(text) ? std::string() : "must be new, title, classic:N or load:N, not '" + text + "'";
            },
            "METHOD"));
    app.add_option("--quest", km::LaunchQuestOption(),
                   "Start this quest (a script of the Quests folder) once the game has begun");
    std::vector<std::string> taps;
    app.add_option("--tap", taps, "Scripted runs: tap a key (a name of the key bindings file) before frame N")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return ParseTap(text) ? std::string() : "must be KEY@FRAME, as F9@300, not '" + text + "'";
            },
            "KEY@FRAME"));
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
    catch (const std::exception& e)
    {
        // A fault before the frame loop (missing built-in assets, an
        // unusable folder) ends the start with a clear message, not an abort.
        std::fprintf(stderr, "Korvanmere could not start: %s\n", e.what());
        return 1;
    }
}
