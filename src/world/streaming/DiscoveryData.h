#pragma once

#include "scene/DiscoveredLocation.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace km {

// The saved form of the discoveries, "DiscoveryData.txt", in the save
// records' JSON text: the discovered locations as an array of {"Key": map
// pixel id, "Value": location} pairs, each written with the record's field
// names and its buildings as pairs keyed by building key, building types by
// name. Older files keyed by the ids' text read too. The schema is fixed: no
// type names are written or read, and reading takes only the known members,
// each of its own JSON type.
class DiscoveryData
{
public:
    static constexpr const char* Filename = "DiscoveryData.txt";
    // Longest name read back, in bytes; longer ones make their entry malformed.
    static constexpr size_t MaxStringLength = 256;

    static std::string Serialize(const DiscoveryDictionary& data);
    // A malformed location or building entry is logged and skipped, the
    // rest kept; text that is no JSON map is logged and gives nothing.
    static DiscoveryDictionary Deserialize(std::string_view text);
};

} // namespace km
