#pragma once

#include <cstdint>

namespace km {

// The material of an armour piece, as the classic item records store it:
// leather, the two chain values, and plate in 512 plus the metal.
enum class ArmorMaterialTypes : int32_t
{
    None = -1,
    Leather = 0x0000,
    Chain = 0x0100,
    Chain2 = 0x0103,
    Iron = 0x0200,
    Steel = 0x0201,
    Silver = 0x0202,
    Elven = 0x0203,
    Dwarven = 0x0204,
    Mithril = 0x0205,
    Adamantium = 0x0206,
    Ebony = 0x0207,
    Orcish = 0x0208,
    Voraic = 0x0209,
};

} // namespace km
