#pragma once

#include <cstdint>
#include <vector>

namespace km {

// Bytes to put at an offset of a file's bytes as it loads.
struct Patch
{
    int32_t offset = 0;
    std::vector<uint8_t> data;
};

} // namespace km
