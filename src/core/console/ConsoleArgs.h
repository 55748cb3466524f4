#pragma once

#include "core/console/ConsoleCommandsDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace km {

// Reading the words of console commands, and registering command classes
// (each with its static name, description, usage and Execute).
namespace ConsoleArgs {

// A 32-bit integer, white space around it allowed; none for anything else.
std::optional<int32_t> ParseInt(std::string_view word);
// A decimal number, white space around it allowed.
std::optional<float> ParseFloat(std::string_view word);
std::string BoolText(bool value);
// A file name of letters, digits, '.', '_' and '-' only, not "." or "..":
// a name that stays inside the folder it is joined to.
bool IsBareFileName(std::string_view word);
// The text with every other character dropped, so that a file name built
// from outside words (block names, arguments) stays in its folder; "dump"
// when nothing usable is left.
std::string ToBareFileName(std::string_view text);

template <class T>
void Register()
{
    ConsoleCommandsDatabase::RegisterCommand(T::name, T::description, T::usage, &T::Execute);
}

} // namespace ConsoleArgs

} // namespace km
