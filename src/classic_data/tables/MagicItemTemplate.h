#pragma once

#include "classic_data/tables/KorvanmereEnchantment.h"

#include <array>
#include <cstdint>
#include <string>

namespace km {

enum class MagicItemTypes : int32_t
{
    RegularMagicItem = 0,
    ArtifactClass1 = 1,
    ArtifactClass2 = 2,
};

// A predefined magic item or artifact of "MAGIC.DEF".
struct MagicItemTemplate
{
    // The record's offset in the file.
    int64_t index = 0;
    std::string name;
    MagicItemTypes type = MagicItemTypes::RegularMagicItem;
    uint8_t group = 0;
    uint8_t groupIndex = 0;
    std::array<KorvanmereEnchantment, 10> enchantments{};
    int16_t uses = 0;
    int32_t value = 0;
    uint8_t material = 0;

    bool operator==(const MagicItemTemplate&) const = default;
};

} // namespace km
