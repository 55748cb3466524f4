#pragma once

#include <cstdint>

namespace km {

// A character's gender, as the name generator and the game rules number it.
enum class Genders : int32_t
{
    Male = 0,
    Female = 1,
};

} // namespace km
