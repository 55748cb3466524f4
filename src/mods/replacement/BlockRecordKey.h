#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace km {

// The cache key of a building replacement: town block, building record and
// the building variant in force (empty for none).
struct BlockRecordKey
{
    int32_t blockIndex = 0;
    int32_t recordIndex = 0;
    std::string variant;

    auto operator<=>(const BlockRecordKey&) const = default;
    bool operator==(const BlockRecordKey&) const = default;
};

} // namespace km
