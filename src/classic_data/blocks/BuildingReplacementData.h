#pragma once

#include "classic_data/blocks/KMBlock.h"

#include <cstdint>
#include <vector>

namespace km {

// A mod's replacement of one building of a town block: the building's
// exterior and interior, and the values of its building record to change.
struct BuildingReplacementData
{
    uint16_t FactionId = 0; // 0: keep the block's
    int32_t BuildingType = 0;
    uint8_t Quality = 0;    // 0: keep
    uint16_t NameSeed = 0;  // 0: keep
    KMBlock::RmbSubRecord RmbSubRecord;
    std::vector<uint8_t> AutoMapData; // used only when exactly 4096 bytes long
};

} // namespace km
