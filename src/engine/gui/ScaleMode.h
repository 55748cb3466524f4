#pragma once

#include <cstdint>

namespace km {

// How a picture fills a rectangle of the 2D pass.
enum class ScaleMode : int32_t
{
    StretchToFill = 0, // the whole picture over the whole rectangle
    ScaleAndCrop = 1,  // fills the rectangle at the picture's aspect, cutting off what sticks out
    ScaleToFit = 2,    // the whole picture at its aspect, centred, leaving bars
};

} // namespace km
