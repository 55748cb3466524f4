#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace km {

// The error raised for a value text that does not convert to its type.
class SettingValueError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The value texts of the settings file. Numbers are culture-independent:
// "." is the decimal point, no group separators. Parse functions accept white
// space around the value and throw SettingValueError with the reason.
class SettingsText
{
public:
    static std::string FormatInt(int32_t value);
    static int32_t ParseInt(std::string_view text);

    // "True" or "False".
    static std::string FormatBool(bool value);
    // "true" or "false" in any letter case.
    static bool ParseBool(std::string_view text);

    // The shortest text that reads back as the same float.
    static std::string FormatFloat(float value);
    // Optional sign, digits with an optional "." and exponent; finite values only.
    static float ParseFloat(std::string_view text);

    // Eight hexadecimal digits R, G, B, A; written upper-case, read in either case.
    static std::string ColorToString(Color32 color);
    static Color32 StringToColor(std::string_view text);

    static std::string_view Trim(std::string_view text);
    // The value of a hexadecimal digit in either case; -1 for another character.
    static int32_t HexDigit(char c);
};

} // namespace km
