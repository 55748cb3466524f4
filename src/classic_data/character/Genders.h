#pragma once

#include <cstdint>

namespace km {

// A character's gender, as the name generator, the game rules and the
// classic saves number it.
enum class Genders : int32_t
{
    Male = 0,
    Female = 1,
};

} // namespace km
