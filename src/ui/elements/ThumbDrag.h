#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace km {

// The index a thumb drag reaches: the start index plus the whole units the
// mouse moved along a track `trackLength` native units long that holds
// `totalUnits` units (the quotient truncated toward zero). A track without
// units or without length moves nothing, and however far the mouse goes
// the index stays an int.
inline int32_t ThumbDragIndex(int32_t startIndex, float distance, float trackLength, int32_t totalUnits)
{
    if (totalUnits <= 0 || !(trackLength > 0.0f))
        return startIndex;
    const float unitLength = trackLength / static_cast<float>(totalUnits);
    const float units = std::trunc(distance / unitLength);
    if (!std::isfinite(units))
        return startIndex;
    const double reached = std::clamp(static_cast<double>(startIndex) + static_cast<double>(units),
                                      static_cast<double>(std::numeric_limits<int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(reached);
}

// A thumb dragged along a track, for the slider and the scroll bar: a press
// that starts on the thumb drags it until the button is let go; a press
// that starts beside it drags nothing.
class ThumbDrag
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical,
    };

    explicit ThumbDrag(Axis axis) : axis(axis) {}

    bool Dragging() const { return dragging; }

    // One frame of the mouse at `mouse` (the bar's local units), its button
    // `held` or not: the index the drag reaches from the index it started at
    // (`index` when it starts now), or nullopt while no drag is on. Letting
    // go ends the drag.
    std::optional<int32_t> Follow(bool held, Vector2 mouse, const Rect& thumb, int32_t index, float trackLength,
                                  int32_t totalUnits)
    {
        if (!held)
        {
            dragging = false;
            return std::nullopt;
        }
        if (!dragging)
        {
            if (!thumb.Contains(mouse))
                return std::nullopt;
            dragging = true;
            startPosition = mouse;
            startIndex = index;
        }
        const float distance = axis == Axis::Horizontal ? mouse.x - startPosition.x : mouse.y - startPosition.y;
        return ThumbDragIndex(startIndex, distance, trackLength, totalUnits);
    }

private:
    Axis axis;
    bool dragging = false;
    Vector2 startPosition;
    int32_t startIndex = 0;
};

} // namespace km
