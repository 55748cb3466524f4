/*
 * Converts setting values to text and back without using the locale. Both number parsers take the
 * same path: NumberBody trims the text and drops a leading plus, std::from_chars converts the
 * rest, and the conversion must have used up the whole text. The parsers raise SettingValueError
 * for text that does not convert instead of returning a default, so the choice of a fallback stays
 * with the caller. No state is kept between calls.
 */
#include "core/settings/SettingsText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace km {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Only a is lowered, so b must already be in lower case. Just the ASCII letters are folded.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i])
            return false;
    }
    return true;
}

// Drops one leading '+' (std::from_chars takes only '-'); a sign after it is refused.
std::string_view NumberBody(std::string_view text)
{
    text = SettingsText::Trim(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        // std::from_chars accepts a minus itself, so without this check "+-5" would be read as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            throw SettingValueError("Input string was not in a correct format.");
    }
    // Also catches a lone "+", which is empty once its sign has been removed.
    if (text.empty())
        throw SettingValueError("Input string was not in a correct format.");
    return text;
}

} // namespace

int32_t SettingsText::HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The result is a view into the caller's text, not a copy, so it is valid only as long as that
// text. White space alone gives an empty view.
std::string_view SettingsText::Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string SettingsText::FormatInt(int32_t value) { return std::to_string(value); }

int32_t SettingsText::ParseInt(std::string_view text)
{
    const std::string_view body = NumberBody(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (error == std::errc::result_out_of_range)
        throw SettingValueError("Value was either too large or too small for an Int32.");
    // std::from_chars stops at the first character it cannot use and still reports success:
    // "12abc" gives 12 with end at the 'a'. Comparing end with the end of the text refuses that,
    // and "1.5" too.
    if (error != std::errc() || end != body.data() + body.size())
        throw SettingValueError("Input string was not in a correct format.");
    return value;
}

std::string SettingsText::FormatBool(bool value) { return value ? "True" : "False"; }

bool SettingsText::ParseBool(std::string_view text)
{
    const std::string_view body = Trim(text);
    if (EqualsIgnoreCase(body, "true"))
        return true;
    if (EqualsIgnoreCase(body, "false"))
        return false;
    throw SettingValueError("String '" + std::string(body) + "' was not recognized as a valid Boolean.");
}

std::string SettingsText::FormatFloat(float value)
{
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc())
        return "0";
    // std::to_chars writes no terminating null, so the length has to come from end.
    return std::string(buffer.data(), end);
}

float SettingsText::ParseFloat(std::string_view text)
{
    const std::string_view body = NumberBody(text);
    // Only plain decimal forms: no "inf", "nan" or hexadecimal floats.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            throw SettingValueError("Input string was not in a correct format.");
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        throw SettingValueError("Value was either too large or too small for a Single.");
    // The character filter allows a sign anywhere because an exponent may carry one, so "1-2" gets
    // this far. Conversion stops at the minus, and the end check refuses it.
    if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(value))
        throw SettingValueError("Input string was not in a correct format.");
    return value;
}

std::string SettingsText::ColorToString(Color32 color)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(8);
    for (uint8_t channel : {color.r, color.g, color.b, color.a})
    {
        // The high four bits come first: 165 is split into 10 and 5 and written as "A5".
        text.push_back(digits[channel >> 4]);
        text.push_back(digits[channel & 0x0F]);
    }
    return text;
}

Color32 SettingsText::StringToColor(std::string_view text)
{
    // The text is not trimmed here, so a space at either end counts towards the eight characters.
    if (text.size() != 8)
        throw SettingValueError("Color must be in 32-bit RGBA format, e.g. black is 000000FF.");
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < 4; ++i)
    {
        const int high = HexDigit(text[i * 2]);
        const int low = HexDigit(text[i * 2 + 1]);
        if (high < 0 || low < 0)
            throw SettingValueError("Color '" + std::string(text) + "' holds a character that is no hexadecimal digit.");
        // "FF8000FF" gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128, then 0 and 255.
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace km
