#pragma once

#include "engine/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace km {

// The developer console's facade: lines for the console window, which also
// reach the engine's log.
class Console
{
public:
    // Writes the line to the engine's log, then to the window's listeners.
    static void Log(std::string_view line);
    // Raised with each logged line.
    static Event<const std::string&>& OnConsoleLog();

    static std::string ExecuteCommand(std::string_view command, const std::vector<std::string>& args);
};

} // namespace km
