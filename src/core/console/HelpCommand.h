#pragma once

#include <string>
#include <vector>

namespace km {

// HELP: the list of every command, or one command's help block.
class HelpCommand
{
public:
    static constexpr const char* name = "HELP";
    static constexpr const char* description =
        "Display the list of available commands or details about a specific command.";
    static constexpr const char* usage = "HELP [command]";

    static std::string Execute(const std::vector<std::string>& args);
    static std::string DisplayAvailableCommands();
    static std::string DisplayCommandDetails(const std::string& command);
    // The help block of one command: what commands answer to wrong arguments.
    static std::string Block(const std::string& command) { return DisplayCommandDetails(command); }
};

} // namespace km
