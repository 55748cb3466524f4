#pragma once

#include <chrono>
#include <cstdint>

namespace km {

// The millisecond (0 to 999) of the wall clock: the seed of a quest's generated names.
inline int32_t WallClockMillisecond()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

} // namespace km
