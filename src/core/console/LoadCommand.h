#pragma once

#include <string>
#include <vector>

namespace km {

// LOAD: loads one of the program's scenes by name ("Startup" or "Game",
// letter case ignored) or by its number.
class LoadCommand
{
public:
    static constexpr const char* name = "LOAD";
    static constexpr const char* description =
        "Load the specified scene by name. Before you can load a scene you have to add it to the list of levels "
        "used in the game. The program's scenes are Startup (0) and Game (1).";
    static constexpr const char* usage = "LOAD scene";

    static std::string Execute(const std::vector<std::string>& args);
    static std::string LoadLevel(const std::string& level);
};

} // namespace km
