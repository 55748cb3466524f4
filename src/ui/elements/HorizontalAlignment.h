#pragma once

#include <cstdint>

namespace km {

// Where an element sits across its parent; None places it at its position.
enum class HorizontalAlignment : int32_t
{
    None = 0,
    Left = 1,
    Center = 2,
    Right = 3,
};

} // namespace km
