#pragma once

#include <cstdint>

namespace km {

// The integer that names a building of a town everywhere: bits 16-23 the
// block's column in the town's block grid, bits 8-15 its row, bits 0-7 the
// building's record in the block. The building of block (0, 0), record 0,
// has the key buildingKey0 (bit 24 alone), so 0 is never a valid key.
struct BuildingKey
{
    static constexpr int32_t buildingKey0 = 0x1000000;

    static int32_t MakeBuildingKey(uint8_t layoutX, uint8_t layoutY, uint8_t recordIndex);
    static void ReverseBuildingKey(int32_t key, int32_t& layoutX, int32_t& layoutY, int32_t& recordIndex);
};

} // namespace km
