/*
 * Gathers a map pixel's classic data, stamps its location's ground tiles, and schedules the jobs
 * that measure and level the heights and colour the tile map. Stamping sets locationRect, which
 * the blend copies when it is scheduled, so stamping comes first; the blend also needs the
 * average, so it has to depend on the averaging job. The jobs hold views into the record's buffers
 * and share avgMaxHeight. The two world map corrections stand apart from this path: they edit the
 * loaded maps in place and remember which map they last treated.
 */
#include "terrain/TerrainHelper.h"

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/images/KMBitmap.h"
#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WoodsFile.h"
#include "core/content/IContentReader.h"
#include "engine/jobs/Jobs.h"
#include "engine/math/Noise.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace km {

TerrainHelper::AdditionalLocationBlendSpace TerrainHelper::ExtraBlendSpace = &TerrainHelper::NoExtraBlendSpace;

namespace {

constexpr int32_t tilesPerBlock = KMBlock::RMBTilesPerBlock;
constexpr int32_t tDim = MapPixelData::tilemapDim;
constexpr uint8_t oceanClimate = static_cast<uint8_t>(MapsFile::Climates::Ocean);
// Climate rows and height rows each have their own stride; mixing them up would shift every row
// after the first if the two differ.
constexpr int32_t climateRowLength = PakFile::pakWidthValue;
constexpr int32_t heightRowLength = WoodsFile::mapWidthValue;
constexpr int32_t mapRows = WoodsFile::mapHeightValue;

// The maps already corrected, so that a second streamer over the same
// loaded maps does not correct them again. An expired entry is a map that
// was unloaded.
std::weak_ptr<KMBitmap> dilatedClimateMap;
std::weak_ptr<KMBitmap> smoothedHeightMap;

// Compares ownership, not addresses. The weak pointer keeps the control block of an unloaded map,
// so a new map cannot be mistaken for it. The expired test also stops an unset entry from matching
// a null map, since two empty pointers count as equivalent.
bool IsMap(const std::weak_ptr<KMBitmap>& corrected, const std::shared_ptr<KMBitmap>& map)
{
    return !corrected.expired() && !corrected.owner_before(map) && !map.owner_before(corrected);
}

int32_t HeightmapDimOf(const MapPixelData& mapPixel)
{
    const int32_t length = mapPixel.heightmapData.Length();
    const auto dim = static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(length))));
    // Zero needs a test of its own because 0 * 0 equals the length; rejecting it also keeps the
    // averaging job from dividing by zero.
    if (length == 0 || dim * dim != length || mapPixel.avgMaxHeight.Length() != 2)
        throw std::logic_error("The terrain job buffers are not allocated");
    return dim;
}

void RequireTilemap(const MapPixelData& mapPixel)
{
    if (mapPixel.tilemapData.Length() != MapPixelData::tilemapLength ||
        mapPixel.tileMap.Length() != MapPixelData::tilemapLength)
        throw std::logic_error("The terrain job buffers are not allocated");
}

// The share of the levelled height for a sample outside the rectangle on
// one axis: 1 at the rectangle's edge, 0 at the tile's edge. A rectangle edge
// that lies on the tile edge leaves no ramp on that side: the sample there
// is on the rectangle's edge.
float Ramp(float t, float lo, float hi)
{
    // With lo 0.25, a sample at 0.125 gets 0.5; with hi 0.75, one at 0.875 gets 0.125 / 0.25, also
    // 0.5. The comparisons with 0 and 1 avoid a division by zero when the rectangle touches the
    // tile's edge.
    if (t <= lo)
        return lo > 0.0f ? t / lo : 1.0f;
    return hi < 1.0f ? (1.0f - t) / (1.0f - hi) : 1.0f;
}

// Gives every ocean neighbour of a land pixel that pixel's climate, in
// `dst`, reading the neighbours in `src`.
void TransferLandToOcean(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int32_t x, int32_t y)
{
    const auto at = [](int32_t px, int32_t py) { return static_cast<size_t>(px + py * climateRowLength + 1); };
    const uint8_t land = src[at(x, y)];
    if (land == oceanClimate)
        return;
    static constexpr int32_t offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& offset : offsets)
    {
        const size_t neighbour = at(x + offset[0], y + offset[1]);
        // The test reads src, not dst, so land gained in this pass does not spread further until
        // the next one. Where several land pixels border the same ocean pixel, the last one
        // scanned wins.
        if (src[neighbour] == oceanClimate)
            dst[neighbour] = land;
    }
}

// Every value of the 3 × 3 block centred on (x, y) becomes their mean,
// truncated.
void AverageHeights(std::vector<uint8_t>& heights, int32_t x, int32_t y)
{
    int32_t sum = 0;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            sum += heights[static_cast<size_t>(x + dx + (y + dy) * heightRowLength)];
    // All nine values are summed before any is overwritten. Eight values of 10 and one of 15 give
    // 95 / 9, stored as 10.
    const auto mean = static_cast<uint8_t>(sum / 9);
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            heights[static_cast<size_t>(x + dx + (y + dy) * heightRowLength)] = mean;
}

} // namespace

// --- jobs ---

void TerrainHelper::CalcAvgMaxHeightJob::Execute() const
{
    // Continues from the stored values, so the buffer must hold the 0 and lowest float set at
    // allocation; a second run would add the old average to the sum. Heights 0.2, 0.4, 0.6 and 0.8
    // leave an average of 0.5 and a maximum of 0.8.
    float sum = avgMaxHeight[avgHeightIdx];
    float max = avgMaxHeight[maxHeightIdx];
    for (const float h : heightmapData)
    {
        sum += h;
        if (h > max)
            max = h;
    }
    avgMaxHeight[avgHeightIdx] = sum / static_cast<float>(heightmapData.size());
    avgMaxHeight[maxHeightIdx] = max;
}

void TerrainHelper::BlendLocationTerrainJob::Execute() const
{
    // Read here and not at scheduling time, when the averaging job may not have run yet. Before
    // that job finishes, this element is not the average.
    const float avg = avgMaxHeight[avgHeightIdx];
    const float x0 = locationRect.x / 128.0f;
    const float x1 = (locationRect.x + locationRect.width) / 128.0f;
    const float y0 = locationRect.y / 128.0f;
    const float y1 = (locationRect.y + locationRect.height) / 128.0f;
    // Dividing by hDim - 1 puts the first sample at 0 and the last at 1, exactly on the tile's
    // edges, in the same 0-1 range as the rectangle.
    const auto last = static_cast<float>(hDim - 1);
    for (int32_t x = 0; x < hDim; ++x)
    {
        const float u = static_cast<float>(x) / last;
        const bool inX = x0 <= u && u <= x1;
        for (int32_t y = 0; y < hDim; ++y)
        {
            const float v = static_cast<float>(y) / last;
            const bool inY = y0 <= v && v <= y1;
            float& h = heightmapData[static_cast<size_t>(x * hDim + y)];
            if (inX && inY)
            {
                h = avg;
                continue;
            }
            float w;
            if (inY)
                w = Ramp(u, x0, x1);
            else if (inX)
                w = Ramp(v, y0, y1);
            else
                w = Ramp(u, x0, x1) * Ramp(v, y0, y1);
            // Moves the height towards the average by the weight: 0.2 with average 0.6 and weight
            // 0.5 becomes 0.4. The result lies between the two, so blending does not push a height
            // above the recorded maximum.
            h = h + std::clamp(w, 0.0f, 1.0f) * (avg - h);
        }
    }
}

void TerrainHelper::UpdateTileMapDataJob::Execute(int32_t index) const
{
    const uint8_t b = tilemapData[static_cast<size_t>(index)];
    // Must precede the packing below, which would turn 255 into tile 63 with both flags, colour
    // value 255. Without convertWater that is what the marker becomes.
    if (b == MapPixelData::assignedWaterTile && convertWater)
    {
        tileMap[static_cast<size_t>(index)] = Color32(0, 0, 0, 0);
        return;
    }
    // Tile 5 rotated is byte 69 and gives 5 * 4 + 1 = 21; flipped as well, byte 197 gives 23. The
    // largest result, 63 * 4 + 3 = 255, still fits the byte.
    const auto c = static_cast<uint8_t>((b & 63) * 4 + ((b & rotBit) != 0 ? 1 : 0) + ((b & flipBit) != 0 ? 2 : 0));
    tileMap[static_cast<size_t>(index)] = Color32(c, 0, 0, c);
}

// --- map pixel data and locations ---

MapPixelData TerrainHelper::GetMapPixelData(IContentReader& contentReader, int32_t mapPixelX, int32_t mapPixelY)
{
    MapsFile& maps = contentReader.MapFileReader();
    MapPixelData data;
    data.inWorld = true;
    data.mapPixelX = mapPixelX;
    data.mapPixelY = mapPixelY;
    data.worldHeight = contentReader.WoodsFileReader().GetHeightMapValue(mapPixelX, mapPixelY);
    data.worldClimate = maps.GetClimateIndex(mapPixelX, mapPixelY);
    data.worldPolitic = maps.GetPoliticIndex(mapPixelX, mapPixelY);

    IContentReader::MapSummary summary;
    data.hasLocation = contentReader.HasLocation(mapPixelX, mapPixelY, summary);
    // The location is looked up only on a hit; otherwise the region, map and location numbers stay
    // at -1 and the name stays empty.
    if (data.hasLocation)
    {
        data.mapRegionIndex = summary.RegionIndex;
        data.mapLocationIndex = summary.MapIndex;
        data.locationID = summary.ID;
        data.locationName = maps.GetLocation(summary.RegionIndex, summary.MapIndex).Name;
    }
    data.LocationType = summary.LocationType;
    return data;
}

KMPosition TerrainHelper::GetLocationTerrainTileOrigin(const KMLocation& location)
{
    if (location.HasCustomLocationPosition())
        return {72, 55};
    const auto& exterior = location.Exterior.ExteriorData;
    // Half of a 16-tile block is 8, so the blocks are centred on tile 64: 3 x 2 blocks start at
    // (40, 48) and cover x 40-87 and y 48-79. Eight blocks start at 0 and fill the axis; more give
    // a negative origin, which the stamping loop cuts off.
    return {64 - exterior.Width * 8, 64 - exterior.Height * 8};
}

void TerrainHelper::SetLocationTiles(IContentReader& contentReader, MapPixelData& mapPixel)
{
    RequireTilemap(mapPixel);
    const KMLocation location = contentReader.MapFileReader().GetLocation(mapPixel.mapRegionIndex,
                                                                          mapPixel.mapLocationIndex);
    const KMPosition origin = GetLocationTerrainTileOrigin(location);
    const int32_t width = location.Exterior.ExteriorData.Width;
    const int32_t height = location.Exterior.ExteriorData.Height;

    // Start values that the first stamped tile replaces. Scenery records and tiles beyond the map
    // do not widen the bounds.
    int32_t minX = std::numeric_limits<int32_t>::max();
    int32_t minY = std::numeric_limits<int32_t>::max();
    int32_t maxX = 0;
    int32_t maxY = 0;
    KMBlock block;
    for (int32_t by = 0; by < height; ++by)
    {
        for (int32_t bx = 0; bx < width; ++bx)
        {
            std::string name;
            try
            {
                name = MapsFile::GetRmbBlockName(location, bx, by);
            }
            catch (const std::out_of_range&)
            {
                // A block without a usable name leaves its 16 x 16 tiles as they were, and the
                // remaining blocks are still stamped.
                continue;
            }
            if (!contentReader.GetBlock(name, block))
                continue;
            const auto& ground = block.RmbBlock.FldHeader.GroundData.GroundTiles;
            if (ground.Width != tilesPerBlock || ground.Height != tilesPerBlock)
                continue;
            for (int32_t ty = 0; ty < tilesPerBlock; ++ty)
            {
                // Blocks store their ground rows from north to south.
                const int32_t y = origin.Y + by * tilesPerBlock + ty;
                for (int32_t tx = 0; tx < tilesPerBlock; ++tx)
                {
                    // Flips the rows: ty 0, the lowest y of the block on the tile map, reads
                    // ground row 15, and ty 15 reads row 0.
                    const KMBlock::RmbGroundTiles& tile = ground(tx, tilesPerBlock - 1 - ty);
                    const int32_t x = origin.X + bx * tilesPerBlock + tx;
                    // A town wider or taller than the tile map (a damaged or
                    // modded map) is cut at the tile's edges.
                    if (tile.TextureRecord >= firstUnstampedRecord || x < 0 || x >= tDim || y < 0 || y >= tDim)
                        continue;
                    // A plain 0 would read as a tile nobody has assigned yet, so a stamped 0 is
                    // stored as the marker.
                    mapPixel.tilemapData[x + y * tDim] =
                        tile.TileBitfield == 0 ? MapPixelData::assignedWaterTile : tile.TileBitfield;
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
            }
        }
    }

    // Stamped x 40-87 with margin 3 gives left 37 and width 87 + 3 - 37 = 53, so the right edge is
    // at 90. If nothing was stamped, left lies far beyond the tile and the width is negative; the
    // blend weights then come out practically 0 and the ground stays as it is.
    const int64_t margin = mapPixel.LocationType == KMRegion::LocationTypes::TownCity ? 3 : 2;
    const int64_t left = static_cast<int64_t>(minX) - margin;
    const int64_t bottom = static_cast<int64_t>(minY) - margin;
    mapPixel.locationRect = Rect(static_cast<float>(left), static_cast<float>(bottom),
                                 static_cast<float>(maxX + margin - left), static_cast<float>(maxY + margin - bottom));
}

// --- jobs scheduling ---

JobHandle TerrainHelper::ScheduleCalcAvgMaxHeightJob(MapPixelData& mapPixel, const JobHandle& dependencies)
{
    // Called only for its check, so that missing buffers throw here on the scheduling thread and
    // not inside the job.
    HeightmapDimOf(mapPixel);
    const CalcAvgMaxHeightJob job{mapPixel.heightmapData.span(), mapPixel.avgMaxHeight.span()};
    return Jobs::Schedule([job] { job.Execute(); }, dependencies);
}

JobHandle TerrainHelper::ScheduleBlendLocationTerrainJob(MapPixelData& mapPixel, const JobHandle& dependencies)
{
    Rect rect = mapPixel.locationRect;
    // An empty function is tested first because calling one would throw. Results below 1 leave the
    // rectangle unchanged.
    const int32_t g = ExtraBlendSpace ? ExtraBlendSpace(mapPixel.LocationType) : 0;
    if (g >= 1)
    {
        const auto grow = static_cast<float>(g);
        // Grows a copy on all four sides, so locationRect itself keeps its size: x 37 and width 53
        // with 2 extra tiles become x 35 and width 57.
        rect = Rect(rect.x - grow, rect.y - grow, rect.width + 2.0f * grow, rect.height + 2.0f * grow);
    }
    const BlendLocationTerrainJob job{mapPixel.heightmapData.span(), mapPixel.avgMaxHeight.span(),
                                      HeightmapDimOf(mapPixel), rect};
    return Jobs::Schedule([job] { job.Execute(); }, dependencies);
}

JobHandle TerrainHelper::ScheduleUpdateTileMapDataJob(MapPixelData& mapPixel, const JobHandle& dependencies,
                                                      bool convertWater)
{
    RequireTilemap(mapPixel);
    const UpdateTileMapDataJob job{mapPixel.tilemapData.span(), mapPixel.tileMap.span(), tDim, convertWater};
    // Each index reads one tile byte and writes only the pixel with the same index, so the order
    // in which indices run does not matter.
    return Jobs::ScheduleParallelFor(
        MapPixelData::tilemapLength, 64, [job](int32_t index) { job.Execute(index); }, dependencies);
}

// --- world map corrections ---

bool TerrainHelper::DilateCoastalClimate(IContentReader& contentReader, int32_t passes)
{
    PakFile& climate = contentReader.MapFileReader().ClimateFile();
    const std::shared_ptr<KMBitmap> map = climate.GetKMBitmap();
    if (IsMap(dilatedClimateMap, map))
        return false;
    // One entry is kept, so correcting another map replaces it. Being weak, it does not keep the
    // map loaded.
    dilatedClimateMap = map;

    std::vector<uint8_t>& buffer = climate.Buffer();
    for (int32_t pass = 0; pass < passes; ++pass)
    {
        std::vector<uint8_t> dst = buffer;
        // The outermost rows and columns can receive a climate but do not pass one on, because a
        // source writes one pixel out in every direction.
        for (int32_t y = 1; y < mapRows - 1; ++y)
            for (int32_t x = 1; x < heightRowLength - 1; ++x)
                TransferLandToOcean(buffer, dst, x, y);
        // The result of this pass becomes the input of the next, so n passes carry land up to n
        // pixels outwards.
        buffer.swap(dst);
    }
    return true;
}

bool TerrainHelper::SmoothLocationNeighbourhood(IContentReader& contentReader, int32_t threshold)
{
    WoodsFile& woods = contentReader.WoodsFileReader();
    const std::shared_ptr<KMBitmap> map = woods.GetHeightMapKMBitmap();
    if (IsMap(smoothedHeightMap, map))
        return false;
    smoothedHeightMap = map;

    std::vector<uint8_t>& heights = woods.Buffer();
    const auto at = [&heights](int32_t x, int32_t y) {
        return static_cast<float>(heights[static_cast<size_t>(x + y * heightRowLength)]);
    };
    // Works in place, so a location scanned later sees heights already averaged around an earlier
    // one; changing the scan order can change the result. Border pixels are left out because the 3
    // x 3 block would leave the map.
    for (int32_t y = 1; y < mapRows - 1; ++y)
    {
        for (int32_t x = 1; x < heightRowLength - 1; ++x)
        {
            if (!contentReader.HasLocation(x, y))
                continue;
            const float gradient = GetGradient(at(x, y), at(x + 1, y), at(x, y + 1));
            // The gradient must be strictly greater: one equal to the threshold leaves the block
            // alone.
            if (gradient > static_cast<float>(threshold))
                AverageHeights(heights, x, y);
        }
    }
    return true;
}

// --- noise, interpolation, keys ---

float TerrainHelper::GetNoise(int32_t x, int32_t y, float frequency, float amplitude, float persistance,
                              int32_t octaves, int32_t seed)
{
    // The seed only shifts the sampling position, by the same amount on both axes. Sums below 0
    // become 0 and sums above 1 become 1.
    return std::clamp(PerlinOctaves(static_cast<float>(x), static_cast<float>(y), frequency, amplitude, persistance,
                                    octaves, static_cast<float>(seed)),
                      0.0f, 1.0f);
}

float TerrainHelper::PerlinOctaves(float x, float y, float frequency, float amplitude, float persistance,
                                   int32_t octaves, float offset)
{
    float sum = 0.0f;
    for (int32_t octave = 0; octave < octaves; ++octave)
    {
        // Starting from frequency 0.01, amplitude 0.5 and persistance 0.1, the second octave uses
        // 0.02 and 0.05. The offset is added after scaling, so it stays the same in each octave.
        sum += amplitude * Noise::Perlin2(frequency * x + offset, frequency * y + offset);
        frequency *= 2.0f;
        amplitude *= persistance;
    }
    return sum;
}

float TerrainHelper::CubicInterpolator(float v0, float v1, float v2, float v3, float fracy)
{
    // For 0, 1, 2, 3 the coefficients are a = 2, b = -3, c = 2, and fracy 0.5 gives 0.25 - 0.75 +
    // 1 + 1 = 1.5. At fracy 1 the terms cancel to v2.
    const float a = v3 - v2 - v0 + v1;
    const float b = v0 - v1 - a;
    const float c = v2 - v0;
    return a * fracy * fracy * fracy + b * fracy * fracy + c * fracy + v1;
}

float TerrainHelper::BilinearInterpolator(float valx0y0, float valx0y1, float valx1y0, float valx1y1, float u, float v)
{
    // Blends along y by v on each side, then along x by u. Arguments 0, 10, 20, 30 with u 0.5 and
    // v 0.25 give 2.5 and 22.5, then 12.5; note that x0y1 comes before x1y0.
    return (1.0f - u) * (valx0y1 * v + (1.0f - v) * valx0y0) + u * (valx1y1 * v + (1.0f - v) * valx1y0);
}

float TerrainHelper::GetGradient(float x0y0, float x1y0, float x0y1)
{
    // Uses only the neighbours at x + 1 and y + 1, so a step towards x - 1 or y - 1 goes
    // unnoticed. Heights 10, 14 and 7 give 4 + 3 = 7.
    return std::fabs(x1y0 - x0y0) + std::fabs(x0y1 - x0y0);
}

int32_t TerrainHelper::MakeTerrainKey(int32_t mapPixelX, int32_t mapPixelY)
{
    // Unsigned, so that large or negative values wrap instead of overflowing.
    const uint32_t high = static_cast<uint32_t>(mapPixelY) << 16;
    // Sign extension makes a negative x borrow from the y half: (-1, 5) gives 327679. Inside the
    // world, (207, 213) gives 213 * 65536 + 207 = 13959375.
    const auto low = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(mapPixelX)));
    return static_cast<int32_t>(high + low);
}

void TerrainHelper::ReverseTerrainKey(int32_t key, int32_t& mapPixelX, int32_t& mapPixelY)
{
    // Restores both values for x from 0 to 32767 and y in the signed 16-bit range. A negative x
    // does not come back: 327679 yields (65535, 4).
    mapPixelY = key >> 16;
    mapPixelX = key & 0xFFFF;
}

std::string TerrainHelper::GetTerrainName(int32_t mapPixelX, int32_t mapPixelY)
{
    return fmt::format("KorvanmereTerrain [{0},{1}]", mapPixelX, mapPixelY);
}

} // namespace km
