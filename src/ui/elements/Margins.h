#pragma once

#include <cstdint>

namespace km {

// The inner margins SetMargins sets (flags).
enum class Margins : int32_t
{
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 4,
    Right = 8,
    All = 15,
};

constexpr bool HasMargin(Margins set, Margins margin)
{
    return (static_cast<int32_t>(set) & static_cast<int32_t>(margin)) != 0;
}

} // namespace km
