#pragma once

#include <string>

namespace km {

struct KMLocation;
struct KMRegion;

// The JSON form of a region and a location record of the world map, pretty
// printed, with the records' own field names (the console's dumps).
class KMWorldJson
{
public:
    static std::string Serialize(const KMRegion& region);
    static std::string Serialize(const KMLocation& location);
};

} // namespace km
