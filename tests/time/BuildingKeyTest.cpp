/*
 * Checks that BuildingKey packs three bytes into one key, that unpacking gives them back, and that
 * 0, 0, 0 gets a key of its own.
 */
#include "time/BuildingKey.h"

#include <gtest/gtest.h>

#include <tuple>

namespace km {
namespace {

TEST(BuildingKeyTest, KeysPackBlockColumnRowAndRecordAndNeverComeOutZero)
{
    // layout X, layout Y, record, key
    const std::tuple<uint8_t, uint8_t, uint8_t, int32_t> keys[] = {
        {0, 0, 0, 16'777'216},
        {2, 1, 5, 131'333},
        {0, 0, 1, 1},
        {255, 255, 255, 0xFFFFFF},
        {1, 0, 0, 0x10000},
    };
    // For 2, 1, 5 the key is 2 x 65536 + 1 x 256 + 5 = 131333. The special key is 0xFFFFFF + 1, so
    // no packed key can equal it.
    for (const auto& [x, y, record, key] : keys)
    {
        EXPECT_EQ(BuildingKey::MakeBuildingKey(x, y, record), key);
        int32_t layoutX = -1, layoutY = -1, recordIndex = -1;
        BuildingKey::ReverseBuildingKey(key, layoutX, layoutY, recordIndex);
        EXPECT_EQ(std::make_tuple(layoutX, layoutY, recordIndex), std::make_tuple(int32_t{x}, int32_t{y}, int32_t{record}))
            << key;
    }
    EXPECT_EQ(BuildingKey::buildingKey0, 0x1000000);
}

} // namespace
} // namespace km
