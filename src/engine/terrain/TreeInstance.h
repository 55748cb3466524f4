#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

// One tree of a terrain: where it stands (x and z in 0..1 across the tile;
// it stands on the surface whatever y says), its scales, its yaw in
// degrees, its tint and its prototype.
struct TreeInstance
{
    Vector3 position;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float rotation = 0.0f;
    Color32 color{255, 255, 255, 255};
    Color32 lightmapColor{255, 255, 255, 255};
    int32_t prototypeIndex = 0;
};

} // namespace km
