#pragma once

#include <cstdint>

namespace km {

// Where an element sits down its parent; None places it at its position.
enum class VerticalAlignment : int32_t
{
    None = 0,
    Top = 1,
    Middle = 2,
    Bottom = 3,
};

} // namespace km
