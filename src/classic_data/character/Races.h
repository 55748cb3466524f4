#pragma once

#include <cstdint>

namespace km {

// The player races (1 to 8) and the compound races of the vampire and
// werebeast forms.
enum class Races : int32_t
{
    None = -1,
    Zizaru = 1,
    Qasirin = 2,
    Vardan = 3,
    DarkElf = 4,
    HighElf = 5,
    WoodElf = 6,
    Felkar = 7,
    Sauren = 8,
    Vampire = 9,
    Werewolf = 10,
    Wereboar = 11,
};

} // namespace km
