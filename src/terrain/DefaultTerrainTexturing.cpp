/*
 * Turns a tile's finished height samples into ground tile bytes with two chained jobs. The first
 * gives every cell corner a ground type from its height, a beach line with random wobble and
 * noise. The second reads the four corners around each free cell and looks up the matching
 * transition tile. The lookup table is built once in the constructor and copied for each
 * scheduling, and the second job must wait for the first because it reads the corner buffer the
 * first one fills.
 */
#include "terrain/DefaultTerrainTexturing.h"

#include "engine/jobs/Jobs.h"
#include "terrain/ITerrainSampler.h"
#include "terrain/MapPixelData.h"
#include "terrain/TerrainHelper.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace km {

namespace {

// One entry of a transition range: the tile (a shape offset from the
// range's first shape tile, or one of the range's own tiles) and its flags.
enum class Tile : uint8_t
{
    // In the normal table S0 stands for one set corner, S1 for two side by side and S2 for three.
    // The reversed table swaps the roles of S0 and S2.
    S0,
    S1,
    S2,
    // Set corners that touch only diagonally: shape 6 (east and north) and shape 9 (the corner
    // itself and north-east).
    Saddle,
    BaseStart,
    BaseEnd,
};

struct Shape
{
    Tile tile;
    bool rotate;
    bool flip;
};

// The 16 corner shapes (bit 0 the corner itself, bit 1 east, bit 2 north,
// bit 3 north-east), normal and reversed.
constexpr Shape normalShapes[16] = {
    {Tile::BaseStart, false, false}, {Tile::S0, true, false}, {Tile::S0, false, true},
    {Tile::S1, true, false},         {Tile::S0, false, false}, {Tile::S1, false, false},
    {Tile::Saddle, false, false},    {Tile::S2, true, false}, {Tile::S0, true, true},
    {Tile::Saddle, true, false},     {Tile::S1, false, true}, {Tile::S2, false, true},
    {Tile::S1, true, true},          {Tile::S2, false, false}, {Tile::S2, true, true},
    {Tile::BaseEnd, false, false},
};
// Apart from the two base entries, entry k equals normal entry 15 - k, because inverting all four
// bits swaps the two ground types. It serves the ranges where the odd type is the lower one. Keep
// both tables in step when changing a shape.
constexpr Shape reversedShapes[16] = {
    {Tile::BaseStart, false, false}, {Tile::S2, true, true},  {Tile::S2, false, false},
    {Tile::S1, true, true},          {Tile::S2, false, true}, {Tile::S1, false, true},
    {Tile::Saddle, true, false},     {Tile::S0, true, true},  {Tile::S2, true, false},
    {Tile::Saddle, false, false},    {Tile::S1, false, false}, {Tile::S0, false, false},
    {Tile::S1, true, false},         {Tile::S0, false, true}, {Tile::S0, true, false},
    {Tile::BaseEnd, false, false},
};

} // namespace

// --- jobs ---

float DefaultTerrainTexturing::GenerateTileDataJob::IndexRandom(uint32_t index)
{
    // A Wang hash of the index, then one xorshift step.
    uint32_t n = index + 62u;
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 668265261u;
    n ^= n >> 15;
    n ^= n << 13;
    n ^= n >> 17;
    n ^= n << 5;
    // The top 23 bits as the fraction of a float in [1, 2).
    const uint32_t bits = 0x3F800000u | (n >> 9);
    // 0x3F800000 is the bit pattern of 1.0f, so the 23 bits only fill the fraction. For n =
    // 0x80000000 the float is 1.5 and the result 0.5. The largest possible value stays just below
    // 1.
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value - 1.0f;
}

float DefaultTerrainTexturing::GenerateTileDataJob::GetNoise(float x, float y, float frequency, float amplitude,
                                                            float persistance, int32_t octaves)
{
    // The clamp keeps the result in range whatever the octaves add up to. The seed is a constant,
    // so a position gets the same value on every run, and it is small enough to convert to float
    // exactly.
    return std::clamp(
        TerrainHelper::PerlinOctaves(x, y, frequency, amplitude, persistance, octaves, static_cast<float>(seed)), -1.0f,
        1.0f);
}

float DefaultTerrainTexturing::GenerateTileDataJob::NoiseWeight(float x, float y)
{
    return GetNoise(x, y, 0.05f, 0.9f, 0.4f, 3);
}

// Both limits count as grass: a weight of exactly 0.5 or 0.95 is neither below the lower nor above
// the upper spread.
uint8_t DefaultTerrainTexturing::GenerateTileDataJob::GetWeightedRecord(float weight, float lowerGrassSpread,
                                                                       float upperGrassSpread)
{
    if (weight < lowerGrassSpread)
        return dirt;
    if (weight > upperGrassSpread)
        return stone;
    return grass;
}

void DefaultTerrainTexturing::GenerateTileDataJob::Execute(int32_t index) const
{
    // Here X is the remainder, the opposite of the height buffer's layout.
    const int32_t X = index % tdDim;
    const int32_t Y = index / tdDim;
    const auto last = static_cast<float>(hDim - 1);
    const auto dim = static_cast<float>(hDim);
    // Takes a single sample for the corner, without interpolation. With hDim 257, X = 100 maps to
    // 199.2 and reads column 199. The clamp keeps the position inside the buffer.
    const auto hx = static_cast<int32_t>(std::clamp(static_cast<float>(X) / static_cast<float>(tdDim) * dim, 0.0f, last));
    const auto hy = static_cast<int32_t>(std::clamp(static_cast<float>(Y) / static_cast<float>(tdDim) * dim, 0.0f, last));
    // The height samples are stored column by column, hence hx * hDim + hy. Multiplying by the
    // maximum height restores the scale in which the elevations are given.
    const float height = heightmapData[static_cast<size_t>(hx * hDim + hy)] * maxTerrainHeight;

    uint8_t type;
    // The tests go from low to high, so noise is computed only for ground above the beach. A beach
    // elevation of 40 puts the line between 38.5 and 41.5. The noise position advances by 128
    // cells per map pixel, not 129, so the shared edge corners of neighbouring tiles get the same
    // weight.
    if (height <= oceanElevation)
        type = water;
    else if (height <= beachElevation + 3.0f * IndexRandom(static_cast<uint32_t>(index)) - 1.5f)
        type = dirt; // the beach line wobbles by ±1.5 around the beach elevation
    else
        type = GetWeightedRecord(NoiseWeight(static_cast<float>(X + mapPixelX * assignTilesDim),
                                             static_cast<float>(Y + (500 - mapPixelY) * assignTilesDim)));
    tileData[static_cast<size_t>(index)] = type;
}

void DefaultTerrainTexturing::AssignTilesJob::Execute(int32_t index) const
{
    // A cell the location stamped keeps its tile.
    if (tilemapData[static_cast<size_t>(index)] != 0)
        return;
    const int32_t X = index % tDim;
    const int32_t Y = index / tDim;
    // The corner grid is one wider than the cell grid, so the index must be converted: cell 128 is
    // X 0, Y 1 and starts at corner 129. The extra row and column give the last cells their east
    // and north corners.
    const auto t = static_cast<size_t>(X + Y * tdDim);
    const uint8_t a = tileData[t];
    if (!march)
    {
        // Without marching the plain ground type, 0 to 3, is the tile, with no rotation or flip.
        tilemapData[static_cast<size_t>(index)] = a;
        return;
    }
    // The corners east, north and north-east of a.
    const uint8_t b = tileData[t + 1];
    const uint8_t c = tileData[t + static_cast<size_t>(tdDim)];
    const uint8_t d = tileData[t + static_cast<size_t>(tdDim) + 1];
    // Parity tells the two types apart as long as the corners lie within one step of each other,
    // and the rounded-down average then names the lower type. Corners 1, 2, 2, 1 give shape 1 + 8
    // = 9 and range 6 / 4 = 1, so entry 25 is read, the dirt and grass saddle tile 51.
    const int32_t shape = (a & 1) + 2 * (b & 1) + 4 * (c & 1) + 8 * (d & 1);
    const int32_t range = (a + b + c + d) / 4;
    tilemapData[static_cast<size_t>(index)] = lookupTable[static_cast<size_t>(range * 16 + shape)];
}

// --- provider ---

DefaultTerrainTexturing::DefaultTerrainTexturing()
{
    CreateLookupTable();
}

uint8_t DefaultTerrainTexturing::MakeLookup(int32_t index, bool rotate, bool flip)
{
    if (index < 0 || index > 55)
        throw std::out_of_range("Index out of range. Valid range 0-55");
    // An index up to 55 leaves bits 6 and 7 free for the flags, and the largest sum, 247, still
    // fits a byte. Tile 5 rotated and flipped is 197.
    return static_cast<uint8_t>(index + (rotate ? 64 : 0) + (flip ? 128 : 0));
}

void DefaultTerrainTexturing::AddLookupRange(int32_t baseStart, int32_t baseEnd, int32_t shapeStart,
                                             int32_t saddleIndex, bool reverse, int32_t offset)
{
    const Shape* shapes = reverse ? reversedShapes : normalShapes;
    for (int32_t k = 0; k < 16; ++k)
    {
        // In the first range, k = 1 is S0 rotated, so entry 1 becomes 5 + 64 = 69.
        const Shape& shape = shapes[k];
        int32_t index = 0;
        switch (shape.tile)
        {
        case Tile::S0: index = shapeStart; break;
        case Tile::S1: index = shapeStart + 1; break;
        case Tile::S2: index = shapeStart + 2; break;
        case Tile::Saddle: index = saddleIndex; break;
        case Tile::BaseStart: index = baseStart; break;
        case Tile::BaseEnd: index = baseEnd; break;
        }
        lookupTable[static_cast<size_t>(offset + k)] = MakeLookup(index, shape.rotate, shape.flip);
    }
}

void DefaultTerrainTexturing::CreateLookupTable()
{
    // The offset is 16 times the lower type, as the assignment job computes it. The first argument
    // is the tile for four even corners and the second for four odd ones, which is why dirt to
    // grass passes 2 before 1 and uses the reversed shapes.
    AddLookupRange(0, 1, 5, 48, false, 0);   // water to dirt
    AddLookupRange(2, 1, 10, 51, true, 16);  // dirt to grass
    AddLookupRange(2, 3, 15, 53, false, 32); // grass to stone
    // An average of 3 needs four stone corners, so the assignment job reads only the last entry of
    // this range, tile 3.
    AddLookupRange(3, 3, 15, 53, true, 48);  // stone
}

JobHandle DefaultTerrainTexturing::ScheduleAssignTilesJob(ITerrainSampler& terrainSampler, MapPixelData& mapData,
                                                          const JobHandle& dependencies, bool march)
{
    const int32_t hDim = terrainSampler.HeightmapDimension();
    // Neither job checks its indices, so wrong buffer sizes have to be caught before anything is
    // scheduled.
    if (hDim < 2 || mapData.heightmapData.Length() != hDim * hDim ||
        mapData.tilemapData.Length() != assignTilesDim * assignTilesDim)
        throw std::logic_error("The terrain job buffers do not match the sampler's height map dimension");

    GenerateTileDataJob tileDataJob;
    tileDataJob.heightmapData = mapData.heightmapData.span();
    tileDataJob.tileData =
        mapData.nativeArrayList.Add(NativeBuffer<uint8_t>(tileDataDim * tileDataDim, Allocator::PerUpdate));
    tileDataJob.hDim = hDim;
    tileDataJob.tdDim = tileDataDim;
    tileDataJob.maxTerrainHeight = terrainSampler.MaxTerrainHeight();
    tileDataJob.oceanElevation = terrainSampler.OceanElevation();
    tileDataJob.beachElevation = terrainSampler.BeachElevation();
    tileDataJob.mapPixelX = mapData.mapPixelX;
    tileDataJob.mapPixelY = mapData.mapPixelY;
    const JobHandle tileDataHandle = Jobs::ScheduleParallelFor(
        tileDataDim * tileDataDim, batchSize, [tileDataJob](int32_t index) { tileDataJob.Execute(index); },
        dependencies);

    AssignTilesJob assignJob;
    assignJob.tileData = tileDataJob.tileData;
    // The job reads its own copy of the table, so it does not depend on this object staying alive.
    assignJob.lookupTable = mapData.nativeArrayList.Add(
        NativeBuffer<uint8_t>::CopyOf(std::span<const uint8_t>(lookupTable), Allocator::PerUpdate));
    assignJob.tilemapData = mapData.tilemapData.span();
    assignJob.tdDim = tileDataDim;
    assignJob.tDim = assignTilesDim;
    assignJob.march = march;
    assignJob.locationRect = mapData.locationRect;
    // This handle is enough for the caller to wait on, since the job starts only after the
    // classification has finished.
    return Jobs::ScheduleParallelFor(
        assignTilesDim * assignTilesDim, batchSize, [assignJob](int32_t index) { assignJob.Execute(index); },
        tileDataHandle);
}

} // namespace km
