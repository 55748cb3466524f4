#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "world/tiles/ITerrainNature.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace km {

struct MapPixelData;

// The game's nature: on each ground cell of dirt, grass or stone that is
// not too steep, not above the beach line's lower side and not inside the
// location's grounds, a sprite of a random record 1-31 with a chance set by
// the ground, the map pixel's height and the climate. Every tile is seeded
// with its terrain key, so it always gets the same nature.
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

    bool NatureMeshUsed() const override { return natureMeshUsed; }
    // Nothing (the batch keeps its sprites) when the tile has no engine
    // terrain or terrain data. Otherwise clears the batch and the terrain's
    // model replacements, adds the sprites of LayoutSprites and builds the
    // batch; the batch's own draws while adding are seeded too.
    void LayoutNature(KorvanmereTerrain& tile, KorvanmereBillboardBatch& batch, float terrainScale,
                      int32_t terrainDist) override;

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

private:
    // The sprites, drawing from the generator as it stands.
    std::vector<Sprite> PlaceSprites(KorvanmereTerrain& tile, int32_t archive, int32_t terrainDist);

    bool natureMeshUsed = false;
};

} // namespace km
