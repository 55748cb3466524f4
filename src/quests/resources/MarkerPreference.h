#pragma once

#include <cstdint>

namespace km {

// How a place picks the marker for a resource it is given.
enum class MarkerPreference : int32_t
{
    Default = 0,
    UseQuestMarker = 1,
    AnyMarker = 2,
};

} // namespace km
