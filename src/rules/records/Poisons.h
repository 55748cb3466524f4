#pragma once

#include <cstdint>

namespace km {

// The classic poisons a weapon can carry or a bite can give.
enum class Poisons : int32_t
{
    None = -1,
    Nux_Vomica = 128,
    Arsenic = 129,
    Moonseed = 130,
    Drothweed = 131,
    Somnalius = 132,
    Pyrrhic_Acid = 133,
    Magebane = 134,
    Thyrwort = 135,
    Indulcet = 136,
    Sursum = 137,
    Quaesto_Vil = 138,
    Aegrotat = 139,
};

} // namespace km
