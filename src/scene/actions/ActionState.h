#pragma once

#include <cstdint>

namespace km {

// Where an action object or a door is in its move. For a door Start is
// closed and End is open.
enum class ActionState : int32_t
{
    Start = 0,
    PlayingForward = 1,
    PlayingReverse = 2,
    End = 3,
};

} // namespace km
