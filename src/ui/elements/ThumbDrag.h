#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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

} // namespace km
