#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

// A building of a town block, for finding which building a point lies in.
struct StaticBuilding
{
    // Building key of (layout x, layout y, record index).
    int32_t buildingKey = 0;
    // Placement of the building's main model inside the block.
    Matrix4x4 modelMatrix = Matrix4x4::identity();
    int32_t recordIndex = 0;
    // The model's mesh centre and size in scene units.
    Vector3 centre;
    Vector3 size;
};

} // namespace km
