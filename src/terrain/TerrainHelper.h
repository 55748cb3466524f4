#pragma once

#include "classic_data/images/KMPosition.h"
#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"
#include "engine/jobs/JobHandle.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "terrain/MapPixelData.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace km {

class IContentReader;

// The terrain rules shared by every provider: a map pixel's classic data as
// a MapPixelData, a location's ground tiles stamped into the tile map, the
// ground levelled under a location, tile bytes turned into tile-map colours,
// the two one-time corrections of the classic world maps, noise,
// interpolation, and the tile key and name conventions of the streamer.
class TerrainHelper
{
public:
    static constexpr int32_t avgHeightIdx = 0;
    static constexpr int32_t maxHeightIdx = 1;
    // Flags of a ground tile byte; bits 0-5 hold the tile number.
    static constexpr uint8_t rotBit = 64;
    static constexpr uint8_t flipBit = 128;
    static constexpr int32_t minMapPixelX = 3;
    static constexpr int32_t minMapPixelY = 3;
    static constexpr int32_t maxMapPixelX = 998;
    static constexpr int32_t maxMapPixelY = 498;
    static constexpr int32_t defaultMapPixelX = 207;
    static constexpr int32_t defaultMapPixelY = 213;
    static constexpr float minTerrainScale = 1.0f;
    static constexpr float maxTerrainScale = 10.0f;
    static constexpr float defaultTerrainScale = 1.5f;
    // Classic ground records from this one on are scenery, never stamped.
    static constexpr int32_t firstUnstampedRecord = 56;

    // Extra tiles to level around a location of a type.
    using AdditionalLocationBlendSpace = std::function<int32_t(KMRegion::LocationTypes)>;
    // Replaceable by mods; the default adds nothing. Empty counts as 0.
    // Main thread only.
    static AdditionalLocationBlendSpace ExtraBlendSpace;
    static int32_t NoExtraBlendSpace(KMRegion::LocationTypes) { return 0; }

    // Sums the heights into avgMaxHeight[0], keeps their maximum in [1]
    // (only a strictly larger sample replaces it), then divides [0] by the
    // sample count.
    struct CalcAvgMaxHeightJob
    {
        std::span<const float> heightmapData;
        std::span<float> avgMaxHeight;
        void Execute() const;
    };

    // Levels the heights inside locationRect (tile units) at the average
    // height and ramps them linearly back to the untouched heights at the
    // tile's edges (the corners by the product of both ramps).
    struct BlendLocationTerrainJob
    {
        std::span<float> heightmapData;
        std::span<const float> avgMaxHeight;
        int32_t hDim = 0;
        Rect locationRect;
        void Execute() const;
    };

    // One tile byte into one tile-map colour: red and alpha hold
    // tile number × 4 + 1 (rotated) + 2 (flipped); an assigned water tile
    // (255) is colour 0 when convertWater is set.
    struct UpdateTileMapDataJob
    {
        std::span<const uint8_t> tilemapData;
        std::span<Color32> tileMap;
        int32_t tDim = MapPixelData::tilemapDim;
        bool convertWater = false;
        void Execute(int32_t index) const;
    };

    // The classic values of a map pixel and the location on it.
    static MapPixelData GetMapPixelData(IContentReader& contentReader, int32_t mapPixelX, int32_t mapPixelY);

    // The tile of the 128-tile map where the location's block (0, 0) starts:
    // its blocks of 16 tiles centred, or (72, 55) for a custom position.
    static KMPosition GetLocationTerrainTileOrigin(const KMLocation& location);

    // Main thread, with the job buffers allocated: writes the location's
    // classic ground tiles into tilemapData (a 0 byte as 255, so that it
    // counts as assigned) and sets locationRect around them. Only tiles inside
    // the 128 × 128 map are stamped; a block that does not load is skipped.
    static void SetLocationTiles(IContentReader& contentReader, MapPixelData& mapPixel);

    // The three jobs over the map pixel's job buffers, each run after
    // `dependencies`. The blend reads locationRect (widened by
    // ExtraBlendSpace) when it is scheduled, and the average when it runs.
    static JobHandle ScheduleCalcAvgMaxHeightJob(MapPixelData& mapPixel, const JobHandle& dependencies);
    static JobHandle ScheduleBlendLocationTerrainJob(MapPixelData& mapPixel, const JobHandle& dependencies);
    // convertWater: the texturing provider's ConvertWaterTiles().
    static JobHandle ScheduleUpdateTileMapDataJob(MapPixelData& mapPixel, const JobHandle& dependencies,
                                                  bool convertWater);

    // Extends land climates into the ocean by one pixel per pass, so that
    // coastal tiles get land ground. Runs once per loaded climate map: false
    // (and nothing changed) when this map was corrected already.
    static bool DilateCoastalClimate(IContentReader& contentReader, int32_t passes);
    // Averages the 3 × 3 heights around every location pixel whose height
    // gradient exceeds `threshold`, in place. Runs once per loaded height
    // map: false when this map was corrected already.
    static bool SmoothLocationNeighbourhood(IContentReader& contentReader, int32_t threshold);

    // Octaves of the engine's Perlin noise, clamped to 0-1.
    static float GetNoise(int32_t x, int32_t y, float frequency, float amplitude, float persistance, int32_t octaves,
                          int32_t seed = 0);
    // The sum, unclamped, over `octaves` of amplitude × Perlin noise at
    // (frequency × x + offset, frequency × y + offset), the frequency doubled
    // and the amplitude multiplied by `persistance` after each octave.
    static float PerlinOctaves(float x, float y, float frequency, float amplitude, float persistance,
                               int32_t octaves, float offset);

    // From v1 at fracy 0 to v2 at fracy 1, shaped by v0 and v3.
    static float CubicInterpolator(float v0, float v1, float v2, float v3, float fracy);
    static float BilinearInterpolator(float valx0y0, float valx0y1, float valx1y0, float valx1y1, float u, float v);
    static float GetGradient(float x0y0, float x1y0, float x0y1);

    // (mapPixelY << 16) + mapPixelX as a signed 16-bit value; inside the
    // world x + y × 65536.
    static int32_t MakeTerrainKey(int32_t mapPixelX, int32_t mapPixelY);
    static void ReverseTerrainKey(int32_t key, int32_t& mapPixelX, int32_t& mapPixelY);
    // "KorvanmereTerrain [x,y]", the name of a built tile object.
    static std::string GetTerrainName(int32_t mapPixelX, int32_t mapPixelY);
};

} // namespace km
