#pragma once

#include <cstdint>

namespace km {

// How an element's background picture fills its rectangle.
enum class BackgroundLayout : int32_t
{
    Tile = 0,          // repeated, one texel to a screen pixel
    StretchToFill = 1, // the whole picture over the whole rectangle
    ScaleToFit = 2,    // the whole picture at its aspect, centred
    Cropped = 3,       // BackgroundCroppedRect of the picture over the whole rectangle
};

} // namespace km
