#pragma once

#include "classic_data/world/KMLocation.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

// One building of a town block as the town's directory, discoveries, maps,
// conversations, quests and interiors know it: its key, its building data
// and where it stands in its block.
struct BuildingSummary
{
    // Building key of (layout x, layout y, record index).
    int32_t buildingKey = 0;
    int32_t NameSeed = 0;
    int32_t FactionId = 0;
    KMLocation::BuildingTypes BuildingType = KMLocation::BuildingTypes::Alchemist;
    int32_t Quality = 0;
    // The record's place in its block, scene units: (x, 0, 4096 − z) × 0.025.
    Vector3 Position;
    // Euler degrees (0, −rotation / 5.688889, 0).
    Vector3 Rotation;
    // Position, rotation, scale 1.
    Matrix4x4 Matrix = Matrix4x4::identity();
    // Model of the record's first exterior object; 0 when it has none.
    uint32_t ModelID = 0;
};

} // namespace km
