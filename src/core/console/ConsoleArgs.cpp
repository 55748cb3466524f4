/*
 * Turns single command words into numbers, file names and text. The two parsers share one pattern:
 * trim, drop one leading plus, then require that the number uses up the whole word. The two file
 * name functions share one character test, so whatever ToBareFileName returns passes
 * IsBareFileName.
 */
#include "core/console/ConsoleArgs.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace km {

namespace {

std::string_view Trim(std::string_view word)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!word.empty() && space(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && space(word.back()))
        word.remove_suffix(1);
    return word;
}

} // namespace

std::optional<int32_t> ConsoleArgs::ParseInt(std::string_view word)
{
    word = Trim(word);
    // from_chars takes a minus sign but no plus, so the plus is removed here.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Leftovers count as failure: "12x" parses 12 but stops at 'x', short of the end. A value
    // beyond 32 bits sets the error instead.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::optional<float> ConsoleArgs::ParseFloat(std::string_view word)
{
    word = Trim(word);
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

static bool IsFileNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

bool ConsoleArgs::IsBareFileName(std::string_view word)
{
    if (word.empty() || word == "." || word == "..")
        return false;
    return std::all_of(word.begin(), word.end(), IsFileNameCharacter);
}

std::string ConsoleArgs::ToBareFileName(std::string_view text)
{
    std::string name;
    for (const char c : text)
        if (IsFileNameCharacter(c))
            name += c;
    // Dropping characters can leave a special name: "../" becomes "..", which is refused here and
    // turns into "dump".
    if (!IsBareFileName(name))
        return "dump";
    return name;
}

std::string ConsoleArgs::BoolText(bool value)
{
    return value ? "True" : "False";
}

} // namespace km
