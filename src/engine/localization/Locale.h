#pragma once

#include <string>

namespace km {

// One locale of the localization store: its code ("en", "fr"), which names
// its folder of string tables, and the name shown to the user.
struct Locale
{
    std::string code;
    std::string name;

    friend bool operator==(const Locale&, const Locale&) = default;
};

} // namespace km
