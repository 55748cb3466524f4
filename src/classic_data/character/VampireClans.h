#pragma once

#include <cstdint>

namespace km {

// The vampire bloodlines; the values are the clans' faction ids.
enum class VampireClans : int32_t
{
    None = 0,
    Vrassen = 150,
    Harvenne = 151,
    Thravel = 152,
    Lyrevi = 153,
    Montaver = 154,
    Khulvar = 155,
    Garleth = 156,
    Anthelis = 157,
    Selvarn = 158,
};

} // namespace km
