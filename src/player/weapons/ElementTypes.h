#pragma once

#include <cstdint>

namespace km {

// The element of a spell (bit flags).
enum class ElementTypes : int32_t
{
    None = 0,
    Fire = 1,
    Cold = 2,
    Poison = 4,
    Shock = 8,
    Magic = 16,
};

} // namespace km
