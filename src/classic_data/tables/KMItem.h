#pragma once

#include <array>
#include <cstdint>

namespace km {

// One 48-byte item record of the classic executable's item table.
struct KMItem
{
    std::array<uint8_t, 24> name{};
    int32_t baseWeightUnits = 0; // quarter units
    uint16_t hitPoints = 0;
    int32_t capacityOrTarget = 0;
    int32_t basePrice = 0;
    int16_t enchantmentPoints = 0;
    uint8_t rarity = 0;
    uint8_t variants = 0;
    uint8_t drawOrderOrEffect = 0;
    // Bit 0 ingredient, bit 2 one-handed, bit 3 liquid, bit 4 blunt weapon.
    uint8_t propertiesBitfield = 0;
    // Texture archive * 128 + record.
    int16_t worldTextureBitfield = 0;
    int16_t playerTextureBitfield = 0;
    // The record's offset in the file.
    int64_t position = 0;

    bool operator==(const KMItem&) const = default;
};

} // namespace km
