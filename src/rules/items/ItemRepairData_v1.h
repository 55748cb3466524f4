#pragma once

#include <cstdint>
#include <string>

namespace km {

// The save record of a repair under way: the shop interior's object name,
// the world second the item was left and the repair's length in seconds.
struct ItemRepairData_v1
{
    std::string sceneName;
    uint64_t timeStarted = 0;
    int32_t repairTime = 0;

    bool operator==(const ItemRepairData_v1&) const = default;
};

} // namespace km
