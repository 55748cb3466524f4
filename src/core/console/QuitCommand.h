#pragma once

#include <string>
#include <vector>

namespace km {

// QUIT: asks the application to quit.
class QuitCommand
{
public:
    static constexpr const char* name = "QUIT";
    static constexpr const char* description = "Quit the application.";
    static constexpr const char* usage = "QUIT";

    static std::string Execute(const std::vector<std::string>& args);
};

} // namespace km
