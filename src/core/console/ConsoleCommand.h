#pragma once

#include <functional>
#include <string>
#include <vector>

namespace km {

// The handler of a console command: takes the argument words (possibly none)
// and returns the text to print.
using ConsoleCommandCallback = std::function<std::string(const std::vector<std::string>& args)>;

// One developer-console command as registered. A description or usage that
// is empty or only white space is stored as a fixed placeholder text;
// otherwise both are kept exactly as given.
struct ConsoleCommand
{
    static constexpr const char* noDescription = "No description provided";
    static constexpr const char* noUsage = "No usage information provided";

    std::string name;
    std::string description;
    std::string usage;
    ConsoleCommandCallback callback;

    ConsoleCommand() = default;
    ConsoleCommand(std::string name, std::string description, std::string usage, ConsoleCommandCallback callback);
};

} // namespace km
