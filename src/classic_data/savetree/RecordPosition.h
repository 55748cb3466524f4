#pragma once

#include <cstdint>

namespace km {

// A position in classic world units, as the save tree stores it.
struct RecordPosition
{
    int32_t WorldX = 0;
    int32_t WorldY = 0;
    int32_t WorldZ = 0;

    bool operator==(const RecordPosition&) const = default;
};

} // namespace km
