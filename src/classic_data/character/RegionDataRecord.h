#pragma once

#include <array>
#include <cstdint>

namespace km {

// The player's record of one region: standing, prices, weather override and
// the region's event flags.
struct RegionDataRecord
{
    std::array<uint8_t, 29> Values{};
    std::array<bool, 29> Flags{};
    std::array<bool, 14> Flags2{};
    int16_t LegalRep = 0;
    uint8_t PrecipitationOverride = 0;
    uint8_t SeverePunishmentFlags = 0;
    uint16_t IDOfPersecutedTemple = 0;
    uint16_t PriceAdjustment = 0;

    bool operator==(const RegionDataRecord&) const = default;
};

} // namespace km
