#pragma once

#include "engine/input/KeyCode.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km {

struct CommandLine;

// The korvanmere program's options and what each refuses. A value that
// cannot serve is refused while the command line is read, so that the
// usage names it at once, before a window opens or a folder is touched:
// a frame count outside 0 to 2147483647, a start that is not a start
// method (a classic save slot outside 0 to 5 among them), a tap that is not
// KEY@FRAME and a quest name that holds a folder.
class CommandLineOptions
{
public:
    // Declares every option on `app`, each writing into `commandLine`, the
    // launch quest of the game scene or `taps`.
    static void Declare(CLI::App& app, CommandLine& commandLine, std::vector<std::string>& taps);

    // "KEY@FRAME" of --tap: a key name of the bindings file and a frame
    // number; none when the text is not one.
    static std::optional<std::pair<int32_t, KeyCode>> ParseTap(const std::string& text);

    // Why the quest named for --quest cannot be started, checked once the
    // assets folder is known: no script of that name in its Quests folder.
    // Empty when there is one (or no quest was named).
    static std::string LaunchQuestProblem(const std::string& questName);
};

} // namespace km
