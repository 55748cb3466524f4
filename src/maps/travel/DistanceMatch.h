#pragma once

#include <string>

namespace km {

// One entry found by a name search: the dictionary entry as given (before
// canonizing) and its relevance, 0 < relevance <= 1 (1: an exact match).
struct DistanceMatch
{
    std::string text;
    float relevance = 0.0f;

    bool operator==(const DistanceMatch&) const = default;
};

} // namespace km
