#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// What the program was started with, kept for the code that needs it later
// (the classic data folder given with --data, for instance).
struct CommandLine
{
    bool headless = false;
    int32_t frames = -1;
    std::string dataFolder;
    std::string persistentDataFolder;
    std::string assetsFolder;
    // --import PATH: the answer of every file or folder pick (scripted runs).
    std::string importPath;
    // --start new|title|classic:N: the game scene's first start method.
    std::string startMethod;
    // --mobile: the mobile profile on a desktop.
    bool mobile = false;
    std::vector<std::string> arguments;

    static CommandLine& Current();
};

} // namespace km
