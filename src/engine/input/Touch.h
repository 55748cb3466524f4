#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>

namespace km {

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One finger on the touch screen in the current frame. Positions are screen
// pixels with the origin at the bottom-left, as the mouse position.
struct Touch
{
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int32_t tapCount = 1;
};

} // namespace km
