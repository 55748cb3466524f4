#pragma once

#include "engine/jobs/JobHandle.h"

#include <cstdint>
#include <memory>

namespace km {

class KorvanmereBillboardBatch;
class KorvanmereTerrain;
struct TerrainTileSurface;

// What a nature provider prepared for one tile in the tile's jobs, kept on
// the tile (KorvanmereTerrain::PreparedNature) for its LayoutNature.
class NaturePreparation
{
public:
    virtual ~NaturePreparation() = default;
};

// Scatters trees, bushes and rocks over a terrain tile as sprites of one
// nature archive, drawn through the tile's sprite batch; near the player a
// mod may put models in their place. The content root holds one; mods may
// install their own. Main thread.
class ITerrainNature
{
public:
    virtual ~ITerrainNature() = default;

    // Whether any nature model replacement has been placed (then the
    // streamer also lays out again the tiles that enter or leave distance 1).
    virtual bool NatureMeshUsed() const = 0;
    // Lays out the tile's nature into `batch`, which already has the nature
    // archive of the tile's climate and season. terrainDist is the tile's
    // distance in map pixels from the player's (the larger axis distance):
    // tiles at 0 or 1 may get model replacements.
    virtual void LayoutNature(KorvanmereTerrain& tile, KorvanmereBillboardBatch& batch, float terrainScale,
                              int32_t terrainDist) = 0;
    // Optional work for LayoutNature that a tile's jobs can do: called by the
    // tile as its update begins, it may schedule jobs after `after` that read
    // `surface` (made by then) and the tile's job buffers, keep their result
    // on the tile (SetPreparedNature) and return the handle of the last one,
    // which the tile's update then waits for. Nothing by default.
    virtual JobHandle ScheduleNaturePreparation(KorvanmereTerrain&, const std::shared_ptr<const TerrainTileSurface>&,
                                                const JobHandle& after)
    {
        return after;
    }
};

} // namespace km
