#pragma once

#include <cstdint>

namespace km {

// How an element sizes itself inside its parent (see BaseScreenComponent's layout).
enum class AutoSizeModes : int32_t
{
    None = 0,         // own size in the parent's scale
    Scale = 1,        // own size times own scale
    ResizeToFill = 2, // the parent's inner size (its size less its margins)
    ScaleToFit = 3,   // one scale that fits the parent's inner size, aspect kept
    ScaleFreely = 4,  // the parent's inner size, each axis scaled on its own
};

} // namespace km
