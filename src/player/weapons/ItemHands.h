#pragma once

#include <cstdint>

namespace km {

// How an item is held: by either hand, both, or one hand only.
enum class ItemHands : int32_t
{
    None = 0,
    Either = 1,
    Both = 2,
    LeftOnly = 3,
    RightOnly = 4,
};

} // namespace km
