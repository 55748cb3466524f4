/*
 * Packs three bytes into one integer key and back, with a reserved key for all zeros.
 */
#include "time/BuildingKey.h"

namespace km {

int32_t BuildingKey::MakeBuildingKey(uint8_t layoutX, uint8_t layoutY, uint8_t recordIndex)
{
    const int32_t key = layoutX << 16 | layoutY << 8 | recordIndex;
    return key == 0 ? buildingKey0 : key;
}

void BuildingKey::ReverseBuildingKey(int32_t key, int32_t& layoutX, int32_t& layoutY, int32_t& recordIndex)
{
    // Without this test the shift below would give layoutX 256.
    if (key == buildingKey0)
    {
        layoutX = layoutY = recordIndex = 0;
        return;
    }
    layoutX = key >> 16;
    layoutY = (key >> 8) & 0xFF;
    recordIndex = key & 0xFF;
}

} // namespace km
