#pragma once

#include <string>
#include <vector>

namespace km {

// "execute": names script files in the streaming-assets folder. This build
// compiles no scripts: after the files are checked it says so.
class ExecuteCommand
{
public:
    static constexpr const char* name = "execute";
    static constexpr const char* description =
        "compiles source files (and instanties objects when possible) from streaming assets path.";
    static constexpr const char* usage = "execute Script00.cs Script01.cs Script02.cs....";
    static constexpr const char* error = "invalid paramater.";
    static constexpr const char* notSupported = "Scripts are not supported in this build.";

    static std::string Execute(const std::vector<std::string>& args);
};

} // namespace km
