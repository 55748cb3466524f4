#pragma once

#include "engine/math/Vector3.h"
#include "scene/readers/DoorTypes.h"

#include <cstdint>

namespace km {

// A door plane found in a model: its first three points (scene units, like
// the model's vertices) and its facing.
struct ModelDoor
{
    // Counts the door planes of one sub-mesh from 0.
    int32_t Index = 0;
    DoorTypes Type = DoorTypes::None;
    Vector3 Vert0;
    Vector3 Vert1;
    Vector3 Vert2;
    // (Vert0 − Vert2) × (Vert0 − Vert1) normalised; zero for a degenerate plane.
    Vector3 Normal;
};

} // namespace km
