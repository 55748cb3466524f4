#pragma once

#include <cstdint>

namespace km {

// The flat ground of a town block: 16 × 16 ground tiles, drawn just below
// the block's floor level.
class KorvanmereGroundPlane
{
public:
    // Height of the plane in classic units (just below 0, so that floors
    // standing on the ground do not flicker with it).
    static constexpr float GroundOffset = -1.0f;
    // Size of one ground tile in classic units.
    static constexpr float TileSize = 256.0f;
};

} // namespace km
