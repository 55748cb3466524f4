#pragma once

#include "maps/travel/DistanceMatch.h"

#include <string>
#include <vector>

namespace km {

// A measure of how far a typed name lies from the entries of a dictionary.
class IDistance
{
public:
    virtual ~IDistance() = default;

    // The cost of matching the whole of s1 against a part of s2; positive
    // infinity once it exceeds upperBound.
    virtual float GetDistance(const std::string& s1, const std::string& s2, float upperBound) = 0;
    // Replaces the dictionary (a repeated entry counts once).
    virtual void SetDictionary(const std::vector<std::string>& dictionary) = 0;
    // At most ntop entries of highest relevance, best first; equal relevance
    // in the dictionary's order.
    virtual std::vector<DistanceMatch> FindBestMatches(const std::string& needle, int32_t ntop) = 0;
};

} // namespace km
