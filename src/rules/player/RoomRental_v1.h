#pragma once

#include <cstdint>
#include <string>

namespace km {

// A tavern room the player has rented (the tavern window makes it): the
// tavern's name for messages, its location's map id and building key, the
// bed marker given to the player and the world second at which the rental
// ends.
struct RoomRental_v1
{
    static constexpr const char* Version = "v1";
    std::string name;
    int32_t mapID = 0;
    int32_t buildingKey = 0;
    int32_t allocatedBedIndex = 0;
    uint64_t expiryTime = 0;

    bool operator==(const RoomRental_v1&) const = default;
};

} // namespace km
