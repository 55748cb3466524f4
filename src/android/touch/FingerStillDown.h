#pragma once

#include <cstdint>

namespace km {

// Whether this frame still reports the finger as touching (neither lifted nor cancelled).
bool IsFingerStillDown(int32_t fingerId);

} // namespace km
