#pragma once

#include <cstdint>

namespace km {

class KorvanmereBillboardBatch;
class KorvanmereTerrain;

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
};

} // namespace km
