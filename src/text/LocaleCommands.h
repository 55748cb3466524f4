#pragma once

#include <string>
#include <vector>

namespace km {

// The developer-console commands of the localization: "locale_print",
// "locale_set" and "locale_debug".
struct LocaleCommands
{
    static void Register();

    static std::string Print(const std::vector<std::string>& args);
    static std::string Set(const std::vector<std::string>& args);
    static std::string Debug(const std::vector<std::string>& args);
};

} // namespace km
