#pragma once

#include "maps/travel/EditDistance.h"

#include <memory>
#include <string>

namespace km {

// The edit distance tuned for location names: skipping whole words of a
// name is cheap, skipping letters inside a word costs more, and separators
// (space, hyphen, apostrophe) are cheap to add, drop or swap.
class KorvanmereDistance
{
public:
    static std::unique_ptr<EditDistance> GetDistance();

    // --- the cost functions ---
    static bool IsSeparator(char c) { return c == '-' || c == ' ' || c == '\''; }
    // Trimmed of surrounding white space, in lower case.
    static std::string Canonize(const std::string& text);
    static float InsertCost(char c) { return IsSeparator(c) ? 3.0f : 12.0f; }
    static float DeleteCost(char c) { return IsSeparator(c) ? 3.0f : 12.0f; }
    static float ReplaceCost(char needle, char entry)
    {
        return IsSeparator(needle) && IsSeparator(entry) ? 3.0f : 18.0f;
    }
    // Starting the match at position `stop` of s.
    static float SeekCost(const std::string& s, int32_t stop);
    // Ending the match at position `start` of s.
    static float TrimCost(const std::string& s, int32_t start);
};

} // namespace km
