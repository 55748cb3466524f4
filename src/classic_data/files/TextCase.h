#pragma once

#include <string>
#include <string_view>

namespace km {

// ASCII comparisons that ignore letter case, as the classic file names and
// record names are compared. Bytes outside A-Z and a-z compare as they are.
struct TextCase
{
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
    static bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
    static std::string ToLower(std::string_view text);
};

} // namespace km
