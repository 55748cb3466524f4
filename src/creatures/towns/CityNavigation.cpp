/*
 * Keeps one byte per cell for a town and answers questions about it in world, grid and scene
 * coordinates. FormatNavigation has to come first because it sizes the grid; SetRMBData then fills
 * it block by block, and the weight, flag and spawn queries read the same bytes. The conversions
 * are anchored to the KorvanmereLocation, by its scene position and its world rectangle. A scene
 * position becomes a cell through SceneToWorldPosition and WorldToNavGridPosition; the way back is
 * NavGridToWorldPosition, then WorldToScenePosition.
 */
#include "creatures/towns/CityNavigation.h"

#include "classic_data/blocks/KMBlock.h"
#include "core/game/GameManager.h"
#include "engine/AtomicFile.h"
#include "engine/FileNames.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

namespace km {

namespace {

// A cell byte is the weight times 16 plus the flags: an occupied (1) road cell (15) holds 241, and
// shifting that right by four gives 15 again.
constexpr uint8_t WeightShift = 4;
constexpr uint8_t FlagBits = 0x0F;
constexpr float SceneMapRatio = static_cast<float>(StreamingWorld::SceneMapRatio);
constexpr int32_t TilesPerBlockSide = KMBlock::RMBTilesPerBlock;
constexpr int32_t CellsPerTile = CityNavigation::blockDimension / TilesPerBlockSide;

} // namespace

void CityNavigation::Awake()
{
    // A location handed over through SetLocation before this runs is kept.
    if (!kmLocation)
        kmLocation = GetComponent<KorvanmereLocation>();
}

void CityNavigation::SetLocation(KorvanmereLocation* location) { kmLocation = location; }

void CityNavigation::FormatNavigation(const std::string& region, const std::string& location, int32_t width,
                                      int32_t height)
{
    regionName = region;
    locationName = location;
    // The clamp keeps each side between 64 and 512 cells, so a size of 0 still gives one block and
    // the grid takes at most 262144 bytes.
    cityWidth = std::clamp(width, 1, maxCityDimension);
    cityHeight = std::clamp(height, 1, maxCityDimension);
    // Besides sizing the grid, this wipes the weights and reservations of a town formatted
    // earlier.
    navGrid.assign(static_cast<size_t>(NavGridWidth()) * NavGridHeight(), 0);
}

void CityNavigation::SetRMBData(const KMBlock& blockData, int32_t xBlock, int32_t yBlock)
{
    // Both sizes are 0 until FormatNavigation has run, so any block is refused before then. The
    // cell writes below have no range check of their own and rely on this one.
    if (xBlock < 0 || yBlock < 0 || xBlock >= cityWidth || yBlock >= cityHeight)
        throw NavigationError(rangeError);
    const auto& fld = blockData.RmbBlock.FldHeader;
    const auto& tiles = fld.GroundData.GroundTiles;
    const std::vector<uint8_t>& automap = fld.AutoMapData;
    const int32_t originX = xBlock * blockDimension;
    // Block rows count from the south and grid rows from the north, hence the flip: in a town
    // three blocks high, yBlock 0 starts at grid row 128 and yBlock 2 at row 0.
    const int32_t originY = (cityHeight - yBlock - 1) * blockDimension;
    const int32_t tileColumns = std::min(tiles.Width, TilesPerBlockSide);
    const int32_t columns = tileColumns * CellsPerTile;
    std::array<uint8_t, TilesPerBlockSide> rowWeights{};
    for (int32_t y = 0; y < blockDimension; ++y)
    {
        const int32_t tileY = y / CellsPerTile;
        const size_t automapRow = static_cast<size_t>(y) * blockDimension;
        // Later rows would lie even further past the end of the data, so the first missing row
        // ends the whole block.
        if (tileY >= tiles.Height || automapRow >= automap.size())
            break;
        // The weights of this row of ground tiles, once for its four rows of cells.
        if (y % CellsPerTile == 0)
            for (int32_t tileX = 0; tileX < tileColumns; ++tileX)
                rowWeights[static_cast<size_t>(tileX)] = static_cast<uint8_t>(
                    GetTileWeight(static_cast<uint8_t>(tiles(tileX, tileY).TextureRecord)) << WeightShift);
        // The last automap row may be cut short: with 100 bytes, row 1 has 36 left, so at most its
        // first 36 cells are looked at.
        const int32_t cells = std::min<int32_t>(columns, static_cast<int32_t>(automap.size() - automapRow));
        const uint8_t* solid = automap.data() + automapRow;
        uint8_t* row = navGrid.data() + Index(originX, originY + y);
        // A cell that takes a weight has its whole byte replaced, flags included, so reservations
        // belong after the fill.
        for (int32_t x = 0; x < cells; ++x)
            if (solid[x] == 0)
                row[x] = rowWeights[static_cast<size_t>(x / CellsPerTile)];
    }
}

// Higher weights draw walkers: MobilePersonMotor may look for a better cell when the one ahead
// weighs less than the one it stands on. The road's 15 is also the most that four bits can hold.
uint8_t CityNavigation::GetTileWeight(uint8_t tile)
{
    switch (static_cast<TileTypes>(tile))
    {
    case TileTypes::Water:
    case TileTypes::WaterDirtEdge1:
    case TileTypes::WaterDirtEdge2:
    case TileTypes::WaterGrassEdge1:
    case TileTypes::WaterGrassEdge2:
    case TileTypes::WaterStoneEdge1:
    case TileTypes::WaterStoneEdge2:
        return 0;
    case TileTypes::Dirt:
        return 6;
    case TileTypes::Grass:
        return 12;
    case TileTypes::Stone:
        return 4;
    case TileTypes::Road:
    case TileTypes::RoadCornerDirt:
    case TileTypes::RoadCornerGrass:
        return 15;
    default:
        // Records without a case of their own stay walkable, ranked between dirt and grass.
        return 7;
    }
}

// Guards the conversions that need the town's map data. A map id of 0 counts as having no
// location.
const KorvanmereLocation& CityNavigation::RequireLocation() const
{
    const KorvanmereLocation* location = kmLocation.Get();
    if (!location || !location->IsSet() || location->Summary().MapID == 0)
        throw NavigationError(noLocationError);
    return *location;
}

// Scales the offset from the town's scene origin and adds it to the town's world coordinates. The
// cast cuts towards zero, so scaled offsets of 2.9 and -2.9 become 2 and -2.
KMPosition CityNavigation::SceneToWorldPosition(const Vector3& scenePosition) const
{
    const KorvanmereLocation& location = RequireLocation();
    const Vector3 origin = location.transform().position();
    const KorvanmereLocation::LocationSummary summary = location.Summary();
    return KMPosition(summary.WorldCoordX + static_cast<int32_t>((scenePosition.x - origin.x) * SceneMapRatio),
                      summary.WorldCoordZ + static_cast<int32_t>((scenePosition.z - origin.z) * SceneMapRatio));
}

Vector3 CityNavigation::WorldToScenePosition(const KMPosition& worldPosition, bool refineY) const
{
    const KorvanmereLocation& location = RequireLocation();
    const Vector3 origin = location.transform().position();
    const KorvanmereLocation::LocationSummary summary = location.Summary();
    // The half tiles lead from a cell's north-west corner to its middle, east being +x and south
    // -z. They are added to whatever comes in, so the input should be a corner as
    // NavGridToWorldPosition gives it.
    Vector3 result(origin.x + static_cast<float>(worldPosition.X - summary.WorldCoordX) / SceneMapRatio + HalfTile,
                   origin.y,
                   origin.z + static_cast<float>(worldPosition.Y - summary.WorldCoordZ) / SceneMapRatio - HalfTile);
    if (!refineY)
        return result;
    if (!streamingWorld)
        streamingWorld = GameManager::GetSceneBehaviour<StreamingWorld>(false);
    StreamingWorld* world = streamingWorld.Get();
    SceneObject* tile = world ? world->GetTerrainFromPixel(summary.MapPixelX, summary.MapPixelY) : nullptr;
    // Without a streamer, tile or terrain the height stays that of the town's origin.
    if (const Terrain* terrain = tile ? tile->GetComponent<Terrain>() : nullptr)
        result.y = terrain->HeightAt(result) + world->WorldCompensation().y;
    return result;
}

Vector2 CityNavigation::GetNavGridUV(const KMPosition& worldPosition) const
{
    const KorvanmereLocation* location = kmLocation.Get();
    if (!location)
        throw NavigationError(noLocationError);
    const KorvanmereLocation::WorldRect rect = location->LocationRect();
    const float u = static_cast<float>(worldPosition.X - rect.left) / static_cast<float>(rect.right - rect.left);
    // Measured from rect.bottom, the edge where grid row 0 begins, so v grows southwards as the
    // grid's y does.
    const float v = static_cast<float>(worldPosition.Y - rect.bottom) / static_cast<float>(rect.top - rect.bottom);
    // A rectangle without size gives NaN, which the clamp takes to 0.
    return Vector2(std::clamp(u == u ? u : 0.0f, 0.0f, 1.0f), std::clamp(v == v ? v : 0.0f, 0.0f, 1.0f));
}

KMPosition CityNavigation::WorldToNavGridPosition(const KMPosition& worldPosition) const
{
    // Scaling by the size less one puts a coordinate of 1 on the last cell: 64 columns give index
    // 63, where scaling by 64 would point past the edge.
    const Vector2 uv = GetNavGridUV(worldPosition);
    return KMPosition(static_cast<int32_t>(uv.x * static_cast<float>(NavGridWidth() - 1)),
                      static_cast<int32_t>(uv.y * static_cast<float>(NavGridHeight() - 1)));
}

KMPosition CityNavigation::NavGridToWorldPosition(const KMPosition& localPosition) const
{
    // World Z falls as y rises: cell (2, 3) lies at left + 128 and bottom - 192. The cell is not
    // checked against the grid.
    const KorvanmereLocation::WorldRect rect = RequireLocation().LocationRect();
    return KMPosition(rect.left + localPosition.X * KorvanmereUnitsPerTile,
                      rect.bottom - localPosition.Y * KorvanmereUnitsPerTile);
}

int32_t CityNavigation::GetNavGridWeightWorld(const KMPosition& worldPosition) const
{
    return GetNavGridWeightLocal(WorldToNavGridPosition(worldPosition));
}

int32_t CityNavigation::GetNavGridWeightLocal(const KMPosition& localPosition) const
{
    return GetNavGridWeightLocal(localPosition.X, localPosition.Y);
}

int32_t CityNavigation::GetNavGridWeightLocal(int32_t x, int32_t y) const
{
    // Weight 0 outside the grid reads like closed ground, so callers can probe the neighbours of
    // an edge cell without a range test.
    return Inside(x, y) ? navGrid[Index(x, y)] >> WeightShift : 0;
}

void CityNavigation::SetFlags(const KMPosition& localPosition, TileFlags flags)
{
    SetFlags(localPosition.X, localPosition.Y, flags);
}

void CityNavigation::SetFlags(int32_t x, int32_t y, TileFlags flags)
{
    // The mask keeps stray upper bits of the argument out of the weight.
    if (Inside(x, y))
        navGrid[Index(x, y)] |= static_cast<uint8_t>(static_cast<uint8_t>(flags) & FlagBits);
}

void CityNavigation::ClearFlags(const KMPosition& localPosition, TileFlags flags)
{
    ClearFlags(localPosition.X, localPosition.Y, flags);
}

void CityNavigation::ClearFlags(int32_t x, int32_t y, TileFlags flags)
{
    // The complement has its upper four bits set, so the weight survives: clearing Occupied in 241
    // leaves 240.
    if (Inside(x, y))
        navGrid[Index(x, y)] &= static_cast<uint8_t>(~(static_cast<uint8_t>(flags) & FlagBits));
}

bool CityNavigation::HasFlags(const KMPosition& localPosition, TileFlags flags) const
{
    return HasFlags(localPosition.X, localPosition.Y, flags);
}

bool CityNavigation::HasFlags(int32_t x, int32_t y, TileFlags flags) const
{
    const uint8_t wanted = static_cast<uint8_t>(flags) & FlagBits;
    // With TileFlags::None nothing is wanted, so the answer is true for a cell inside the grid and
    // false outside it.
    return Inside(x, y) && (navGrid[Index(x, y)] & wanted) == wanted;
}

int32_t CityNavigation::GetRawNavGridValueLocal(const KMPosition& localPosition) const
{
    return Inside(localPosition.X, localPosition.Y) ? navGrid[Index(localPosition.X, localPosition.Y)] : 0;
}

bool CityNavigation::GetRandomSpawnPosition(const KMPosition& origin, KMPosition& positionOut, int32_t radius,
                                            int32_t maxAttempts) const
{
    positionOut = KMPosition(-1, -1);
    for (int32_t attempt = 0; attempt <= maxAttempts; ++attempt)
    {
        // The upper bound is exclusive, hence the + 1: a radius of 2 draws offsets from -2 to 2. A
        // candidate may lie outside the grid, where its weight of 0 rejects it, and the same cell
        // may be drawn twice.
        const KMPosition candidate(origin.X + Random::Range(-radius, radius + 1),
                                   origin.Y + Random::Range(-radius, radius + 1));
        // Only the weight decides, so a cell flagged Occupied can be returned too.
        if (GetNavGridWeightLocal(candidate) > 0)
        {
            positionOut = candidate;
            return true;
        }
    }
    return false;
}

bool CityNavigation::SaveTestRawImage(const std::string& fileName) const
{
    // Tested before the name is joined to the folder, since a name with path parts could lead out
    // of it.
    if (!FileNames::IsBareFileName(fileName))
    {
        Log::Error(fmt::format("CityNavigation: refused to write the grid to '{0}': only a file name inside the "
                               "persistent data folder is allowed.",
                               fileName));
        return false;
    }
    try
    {
        WriteFileAtomically(Paths::PersistentDataPath() / fileName, std::span<const uint8_t>(navGrid));
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("CityNavigation: the grid could not be written to '{0}': {1}", fileName,
                               error.what()));
        return false;
    }
}

} // namespace km
