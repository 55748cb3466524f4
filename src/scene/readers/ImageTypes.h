#pragma once

#include <cstdint>

namespace km {

// Kinds of classic picture file the image reader opens; None marks an empty record.
enum class ImageTypes : int32_t
{
    None = 0,
    TEXTURE = 1,
    IMG = 2,
    CIF = 3,
    RCI = 4,
    CFA = 5,
    BSS = 6,
    GFX = 7,
};

} // namespace km
