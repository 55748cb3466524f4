#pragma once

#include "classic_data/images/KMPosition.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {

class KorvanmereLocation;
class StreamingWorld;
struct KMBlock;

// The walkability grid of a laid-out town, on the town's object beside its
// KorvanmereLocation: 64 × 64 cells per town block, one byte per cell (the
// upper four bits a preference weight taken from the ground texture under
// the cell, 0 for cells nobody may walk on; the lower four bits flags). It
// converts between three spaces: classic world coordinates (integers),
// grid cells ("local" positions, x east, y running from the town's north
// edge southwards) and scene positions. The exterior streamer formats it
// when it lays out a town and fills it block by block. Main thread only.
class CityNavigation : public Component
{
public:
    enum class TileFlags : uint8_t
    {
        None = 0,
        // A walker has reserved the cell as its next target.
        Occupied = 1,
    };

    // Ground texture records of the classic town blocks.
    enum class TileTypes : uint8_t
    {
        Water = 0,
        Dirt = 1,
        Grass = 2,
        Stone = 3,
        WaterDirtEdge1 = 5,
        WaterDirtEdge2 = 6,
        WaterGrassEdge1 = 20,
        WaterGrassEdge2 = 21,
        WaterStoneEdge1 = 30,
        WaterStoneEdge2 = 31,
        Road = 46,
        RoadCornerDirt = 47,
        RoadCornerGrass = 55,
    };

    // The error of a conversion that needs the location, the block index
    // error, and the refused raw-image path.
    struct NavigationError : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    static constexpr int32_t KorvanmereUnitsPerTile = 64; // world units per cell
    static constexpr float HalfTile = 0.8f;               // scene units
    static constexpr int32_t blockDimension = 64;         // cells per block side
    static constexpr int32_t blockSize = 4096;            // world units per block side
    static constexpr int32_t maxCityDimension = 8;        // blocks
    static constexpr const char* noLocationError =
        "CityNavigation is not peered to a KorvanmereLocation SceneObject or no location is set.";
    static constexpr const char* rangeError = "CityNavigation.SetRMBData() coordinates out of range.";

    // --- the grid ---
    const std::string& RegionName() const { return regionName; }
    const std::string& LocationName() const { return locationName; }
    int32_t CityWidth() const { return cityWidth; }
    int32_t CityHeight() const { return cityHeight; }
    int32_t NavGridWidth() const { return cityWidth * blockDimension; }
    int32_t NavGridHeight() const { return cityHeight * blockDimension; }

    // A new grid of all-zero cells for a town of the size (each side
    // clamped to 1..8 blocks), with its names.
    void FormatNavigation(const std::string& regionName, const std::string& locationName, int32_t cityWidth,
                          int32_t cityHeight);
    // Fills the 64 × 64 cells of one block: each cell whose automap byte is
    // 0 takes the weight of the ground tile over it (a ground tile covers
    // 4 × 4 cells); the other cells keep their value. Block row 0 fills the
    // highest 64 grid rows. Throws NavigationError(rangeError) for a block
    // outside the town. Ground or automap data shorter than a full block
    // leaves the missing cells as they are.
    void SetRMBData(const KMBlock& blockData, int32_t xBlock, int32_t yBlock);
    // The weight (0 to 15) of a ground texture record (taken modulo 256).
    static uint8_t GetTileWeight(uint8_t tile);

    // --- conversions (those that need the location throw
    // NavigationError(noLocationError) without one or without its map id) ---
    KMPosition SceneToWorldPosition(const Vector3& scenePosition) const;
    // The scene position of the cell's middle; with refineY, its height is
    // the terrain's under it (when the streamer has the location's tile).
    Vector3 WorldToScenePosition(const KMPosition& worldPosition, bool refineY = true) const;
    // The cell under a world position; positions outside the town clamp to
    // its edge cells.
    KMPosition WorldToNavGridPosition(const KMPosition& worldPosition) const;
    // The world position of the cell's north-west corner.
    KMPosition NavGridToWorldPosition(const KMPosition& localPosition) const;
    // (u, v) of a world position across the town's rectangle, each in 0..1.
    Vector2 GetNavGridUV(const KMPosition& worldPosition) const;

    // --- cells (outside the grid: weight 0, no flags, nothing changed) ---
    int32_t GetNavGridWeightWorld(const KMPosition& worldPosition) const;
    int32_t GetNavGridWeightLocal(const KMPosition& localPosition) const;
    int32_t GetNavGridWeightLocal(int32_t x, int32_t y) const;
    void SetFlags(const KMPosition& localPosition, TileFlags flags);
    void SetFlags(int32_t x, int32_t y, TileFlags flags);
    void ClearFlags(const KMPosition& localPosition, TileFlags flags);
    void ClearFlags(int32_t x, int32_t y, TileFlags flags);
    // True when every given flag bit is set.
    bool HasFlags(const KMPosition& localPosition, TileFlags flags) const;
    bool HasFlags(int32_t x, int32_t y, TileFlags flags) const;
    // The whole cell byte, weight and flags (0 outside the grid).
    int32_t GetRawNavGridValueLocal(const KMPosition& localPosition) const;

    // Tries maxAttempts + 1 random cells within `radius` cells of the origin
    // cell on each axis; the first with a weight above 0 goes to positionOut
    // (else (-1, -1)) and the result is true.
    bool GetRandomSpawnPosition(const KMPosition& origin, KMPosition& positionOut, int32_t radius,
                                int32_t maxAttempts) const;

    // Writes the grid as raw bytes (rows of increasing y, each in increasing
    // x, no header) to a file of that bare name in the persistent data
    // folder, through a temporary file. Any other path is refused and
    // logged; false then or when writing fails.
    bool SaveTestRawImage(const std::string& fileName) const;

    // The location the conversions use (the one on this object, found when
    // the component is added).
    KorvanmereLocation* Location() const { return kmLocation.Get(); }
    void SetLocation(KorvanmereLocation* location);

protected:
    void Awake() override;

private:
    const KorvanmereLocation& RequireLocation() const;
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < NavGridWidth() && y < NavGridHeight(); }
    size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * NavGridWidth() + x; }

    std::string regionName;
    std::string locationName;
    int32_t cityWidth = 0;
    int32_t cityHeight = 0;
    // [x, y] at y × NavGridWidth + x.
    std::vector<uint8_t> navGrid;
    Handle<KorvanmereLocation> kmLocation;
    // The streamer whose terrain gives the heights, found on first use.
    mutable Handle<StreamingWorld> streamingWorld;
};

} // namespace km
