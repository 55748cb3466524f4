#pragma once

#include "engine/jobs/JobHandle.h"

namespace km {

class ITerrainSampler;
struct MapPixelData;

// Chooses the classic ground tile of every cell of a terrain tile that the
// location stamp left free. The content root holds one; mods may install
// their own.
class ITerrainTexturing
{
public:
    virtual ~ITerrainTexturing() = default;

    // Whether location tile bytes 0 are drawn as tile 0 (colour 0).
    virtual bool ConvertWaterTiles() = 0;
    // Schedules the tile assignment over mapData's buffers after
    // `dependencies` and returns the handle of its last job; main thread.
    virtual JobHandle ScheduleAssignTilesJob(ITerrainSampler& terrainSampler, MapPixelData& mapData,
                                             const JobHandle& dependencies, bool march) = 0;
};

} // namespace km
