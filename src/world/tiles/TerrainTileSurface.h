#pragma once

#include "engine/math/Vector3.h"
#include "engine/terrain/TerrainMaps.h"

#include <cstdint>
#include <memory>

namespace km {

class TerrainHeights;

// The finished surface of one tile update, made by the last job of the
// tile's chain: the engine terrain's heights and size as PromoteTerrainData
// leaves them, and the maps the terrain draws them with. The nature
// provider's preparation job reads it after that job; the main thread takes
// it once the update has completed. `heights` stays empty when the job could
// not make it (the promotion then works as without it).
struct TerrainTileSurface
{
    int32_t mapPixelX = 0;
    int32_t mapPixelY = 0;
    // The tile object's world position when the update began.
    Vector3 origin;
    std::shared_ptr<TerrainHeights> heights;
    TerrainMaps maps;
};

} // namespace km
