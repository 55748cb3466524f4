#pragma once

#include "engine/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "world/tiles/ITerrainNature.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace km {

class TerrainHeights;
struct MapPixelData;

// The game's nature: on each ground cell of dirt, grass or stone that is
// not too steep, not above the beach line's lower side and not inside the
// location's grounds, a sprite of a random record 1-31 with a chance set by
// the ground, the map pixel's height and the climate. Every tile is seeded
// with its terrain key, so it always gets the same nature.
//
// The cells are chosen in the tile's jobs (ScheduleNaturePreparation) from
// the surface the tile will be promoted with; LayoutNature then only asks
// the mod replacement about near cells and fills the batch. A tile whose
// surface changed since, or that moved, is chosen again on the main thread,
// with the same result.
class DefaultTerrainNature : public ITerrainNature
{
public:
    static constexpr float maxSteepness = 50.0f;
    static constexpr float slopeSinkRatio = 70.0f;
    static constexpr float baseChanceOnDirt = 0.2f;
    static constexpr float baseChanceOnGrass = 0.9f;
    static constexpr float baseChanceOnStone = 0.05f;
    static constexpr int32_t natureClearance = 4;
    // Records drawn: 1 to 31 (record 0 is never used).
    static constexpr int32_t firstNatureRecord = 1;
    static constexpr int32_t lastNatureRecord = 31;

    // The chance of nature on each kind of ground.
    struct Chances
    {
        float dirt = 0.0f;
        float grass = 0.0f;
        float stone = 0.0f;
    };

    // One sprite: its record and its base point in the tile's local space.
    struct Sprite
    {
        int32_t record = 0;
        Vector3 localPosition;
        bool operator==(const Sprite&) const = default;
    };

    // A cell chosen for nature: its sprite and the steepness it sank by,
    // and the generator's state once its record was drawn (a model
    // replacement asked about it draws from there).
    struct Candidate
    {
        int32_t x = 0;
        int32_t y = 0;
        Sprite sprite;
        float steepness = 0.0f;
        RandomState state;
    };

    // The chosen cells of a tile, and the generator's state after them.
    struct Placement
    {
        std::vector<Candidate> candidates;
        RandomState after;
    };

    // What choosing reads: the engine terrain's heights and where its tile
    // stands, the map pixel's height samples (sample (x, y) at x * dim + y)
    // and ground tile bytes (tile (x, y) at x + y * 128), and the map values.
    struct Ground
    {
        const TerrainHeights* surface = nullptr;
        Vector3 origin;
        std::span<const float> heightSamples;
        int32_t dim = 0;
        std::span<const uint8_t> tiles;
        Rect locationRect;
        Chances chances;
        float beach = 0.0f;
        float top = 0.0f;
        int32_t seed = 0;
    };

    bool NatureMeshUsed() const override { return natureMeshUsed; }
    // Nothing (the batch keeps its sprites) when the tile has no engine
    // terrain or terrain data. Otherwise clears the batch and the terrain's
    // model replacements, adds the sprites of LayoutSprites and builds the
    // batch; the batch's own draws while adding are seeded too.
    void LayoutNature(KorvanmereTerrain& tile, KorvanmereBillboardBatch& batch, float terrainScale,
                      int32_t terrainDist) override;
    // Chooses the tile's cells in a job after the tile's surface is made.
    JobHandle ScheduleNaturePreparation(KorvanmereTerrain& tile, const std::shared_ptr<const TerrainTileSurface>& surface,
                                        const JobHandle& after) override;

    // The tile's sprites of the nature archive `archive`, drawn from the
    // engine generator seeded with the tile's terrain key; cells taken by a
    // model replacement (terrainDist 0 or 1) get none. The generator's state
    // is as it was before, afterwards. Empty without engine terrain data or
    // without the tile's heights and ground tiles.
    std::vector<Sprite> LayoutSprites(KorvanmereTerrain& tile, int32_t archive, int32_t terrainDist);

    // The map pixel's height / 128 (limited to 0.4-1) times each ground's
    // base chance, a quarter of that in the desert.
    static Chances GetChances(const MapPixelData& mapData);
    // The location's rectangle widened by the clearance, when the location
    // keeps nature away: only when its rectangle starts more than the
    // clearance inside the tile's west and south edges.
    static std::optional<Rect> ExclusionRect(const Rect& locationRect);
    // The cells of the ground that get nature, in order, with the draws of
    // RandomSequence(ground.seed): one number per cell that passes the slope,
    // location and ground tests, one record per cell that gets a sprite.
    // Any thread.
    // `steepness`, when given, holds GetSteepness of every cell (x + y * 128).
    static Placement Place(const Ground& ground, std::span<const float> steepness = {});

private:
    // The tile's placement: the one its jobs prepared when it still holds,
    // else one chosen now into `chosen`. Null when the tile has nothing to
    // lay out on.
    const Placement* PlacementOf(KorvanmereTerrain& tile, Placement& chosen) const;
    // The sprites of the placement for a tile at terrainDist, asking the
    // model replacement about near cells (which set natureMeshUsed).
    std::vector<Sprite> SpritesOf(const Placement& placement, KorvanmereTerrain& tile, int32_t archive,
                                  int32_t terrainDist);

    bool natureMeshUsed = false;
};

} // namespace km
