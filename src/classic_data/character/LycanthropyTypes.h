#pragma once

#include <cstdint>

namespace km {

// The lycanthropy a character carries.
enum class LycanthropyTypes : int32_t
{
    None = 0,
    Werewolf = 1,
    Wereboar = 2,
};

} // namespace km
