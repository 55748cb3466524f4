#pragma once

#include "scene/Symbol.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class Quest;
class TextRegex;

// What the built-in actions read from the groups of their pattern's first
// match: a group that took no part gives empty text, a symbol of empty text
// has an empty name, and a number of empty text is 0.
struct ActionLine
{
    // The group's text; empty when it took no part.
    static std::string Group(const TextRegex& regex, std::string_view source, const char* name);
    static Symbol SymbolOf(const TextRegex& regex, std::string_view source, const char* name);
    // Parser::ParseInt of the group: throws on text that is no number.
    static int32_t IntOf(const TextRegex& regex, std::string_view source, const char* name);
    // The message id of "id", or by the name of "idName" through the static
    // messages table (an unknown name throws).
    static int32_t MessageIdOf(const TextRegex& regex, std::string_view source, const Quest* quest);
    // The line cut at every single white-space character (runs give empty words).
    static std::vector<std::string> SplitAtEachBlank(std::string_view line);
    // The world time in seconds (0 without a content root).
    static uint64_t WorldSeconds();
};

} // namespace km
