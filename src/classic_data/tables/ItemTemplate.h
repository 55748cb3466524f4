/*
 * Holds one item kind in unpacked form, with weight scaled and bit fields split, as
 * `ItemsFile::MakeTemplate` fills it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace km {

// The item catalogue's template of one item kind.
struct ItemTemplate
{
    int32_t index = 0;
    std::string name;
    // A quarter of the stored units: 10 units become 2.5.
    float baseWeight = 0.0f;
    int32_t hitPoints = 0;
    int32_t capacityOrTarget = 0;
    int32_t basePrice = 0;
    int32_t enchantmentPoints = 0;
    uint8_t rarity = 0;
    uint8_t variants = 0;
    uint8_t drawOrderOrEffect = 0;
    bool isBluntWeapon = false;
    bool isLiquid = false;
    bool isOneHanded = false;
    bool isIngredient = false;
    // Archive and record come from one packed 16-bit value, as does the player texture pair.
    int32_t worldTextureArchive = 0;
    int32_t worldTextureRecord = 0;
    int32_t playerTextureArchive = 0;
    int32_t playerTextureRecord = 0;
    bool isNotRepairable = false;
    bool hasNoEncumbrance = false;

    bool operator==(const ItemTemplate&) const = default;
};

} // namespace km
