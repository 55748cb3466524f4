#pragma once

#include <string>
#include <utility>
#include <vector>

namespace km {

// A parsed legacy INI settings file: its sections in order, each with its
// keys and text values in order.
struct LegacyIniData
{
    struct IniSection
    {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Keys;
    };
    std::vector<IniSection> Sections;
};

} // namespace km
