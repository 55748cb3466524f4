#pragma once

#include "classic_data/files/BsaFile.h"
#include "classic_data/images/KMPosition.h"
#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"
#include "classic_data/world/PakFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Reads the world map "MAPS.BSA": per region the location names, the map
// table, the exterior records (buildings and town-block grid) and the dungeon
// records (dungeon-block grid). Opens "CLIMATE.PAK" and "POLITIC.PAK" beside
// it and owns the fixed world geometry and the per-region tables.
//
// Parsed regions are kept: asking again for a region already loaded reuses
// it, so a walk over every location of a region parses the region once. With
// auto-discard on only the last region stays loaded.
class MapsFile
{
public:
    // World geometry.
    static constexpr int32_t WorldMapTerrainDim = 32768;
    static constexpr int32_t WorldMapTileDim = 128;
    static constexpr int32_t WorldMapRMBDim = 4096;
    static constexpr int32_t MinWorldCoordX = 0;
    static constexpr int32_t MinWorldCoordZ = 0;
    static constexpr int32_t MaxWorldCoordX = 32768000;
    static constexpr int32_t MaxWorldCoordZ = 16384000;
    static constexpr int32_t MinWorldTileCoordX = 0;
    static constexpr int32_t MaxWorldTileCoordX = 128000;
    static constexpr int32_t MinWorldTileCoordZ = 0;
    static constexpr int32_t MaxWorldTileCoordZ = 64000;
    static constexpr int32_t MinMapPixelX = 0;
    static constexpr int32_t MinMapPixelY = 0;
    static constexpr int32_t MaxMapPixelX = 1000;
    static constexpr int32_t MaxMapPixelY = 500;

    static constexpr int32_t StaticRegionCount = 62;

    // World climate values as stored in the climate map.
    enum class Climates : int32_t
    {
        Ocean = 223,
        Desert = 224,
        Desert2 = 225,
        Mountain = 226,
        Rainforest = 227,
        Swamp = 228,
        Subtropical = 229,
        MountainWoods = 230,
        Woodlands = 231,
        HauntedWoodlands = 232,
    };

    // One entry of a region's dungeon directory.
    struct DungeonOffset
    {
        uint32_t Offset = 0;
        uint16_t IsDungeon = 0;
        uint16_t ExteriorLocationId = 0;
    };

    // The archive records of one region and the region parsed from them.
    // The parse is kept while the region stays loaded; the locations that
    // mods add are applied to a copy of it at every request, so additions
    // registered after the first read are seen.
    struct RegionRecord
    {
        std::string Name;
        std::vector<uint8_t> MapNames;
        std::vector<uint8_t> MapTable;
        std::vector<uint8_t> MapPItem;
        std::vector<uint8_t> MapDItem;
        km::KMRegion ArchiveRegion; // as the archive gives it
        km::KMRegion KMRegion;      // with the mods' additions of the latest request
        bool Loaded = false;
        bool HasModAdditions = false;
    };

    MapsFile();
    MapsFile(const std::string& filePath, FileUsage usage, bool readOnly);

    static constexpr std::string_view Filename = "MAPS.BSA";

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    bool AutoDiscard() const { return autoDiscardValue; }
    void SetAutoDiscard(bool value) { autoDiscardValue = value; }
    bool Ready() const { return isReady; }
    km::BsaFile& BsaFile() { return bsaFile; }
    PakFile& ClimateFile() { return climatePak; }
    PakFile& PoliticFile() { return politicPak; }
    int32_t RegionCount() const { return isReady ? bsaFile.Count() / 4 : 0; }

    KMRegion GetRegion(int32_t region);
    KMRegion GetRegion(const std::string& name);
    bool LoadRegion(int32_t region);
    bool LoadRegion(const std::string& name);
    void DiscardRegion(int32_t region);
    void DiscardAllRegions();

    KMLocation GetLocation(int32_t region, int32_t location);
    KMLocation GetLocation(const std::string& regionName, const std::string& locationName);
    // The location id of a location, read without parsing the location;
    // -1 when the region or location is not there.
    int32_t ReadLocationIdFast(int32_t region, int32_t location);

    // The resolved town-block name of a cell; throws std::out_of_range for a
    // cell outside the town.
    static std::string GetRmbBlockName(const KMLocation& location, int32_t x, int32_t y);
    static std::string ResolveRmbBlockName(const KMLocation& location, int32_t x, int32_t y);
    // The town-block name rule; throws std::runtime_error for a prefix index
    // of 45 or more.
    static std::string ResolveRmbBlockName(const KMLocation& location, uint8_t blockIndex, uint8_t blockNumber,
                                           uint8_t blockCharacter);

    // Smaller dungeons: five blocks drawn from the location's own blocks with
    // the classic generator seeded by the map id, so the same location always
    // gives the same five.
    static void GenerateSmallerDungeon(KMLocation& location);
    static KMLocation::DungeonBlock GetRandomBlock(bool borderBlock, const KMLocation& location);
    static KMLocation::DungeonBlock GetRandomBlock(int32_t x, int32_t z, bool isStartingBlock, bool borderBlock,
                                                   const KMLocation& location);
    // Whether GetLocation shrinks this location's dungeon.
    static bool UseSmallerDungeon(const KMLocation& location);

    // Coordinate conversions.
    static KMPosition LongitudeLatitudeToMapPixel(int32_t longitude, int32_t latitude);
    static KMPosition MapPixelToLongitudeLatitude(int32_t mapPixelX, int32_t mapPixelY);
    static int32_t GetMapPixelID(int32_t mapPixelX, int32_t mapPixelY);
    static KMPosition GetPixelFromPixelID(int32_t pixelID);
    static int32_t GetMapPixelIDFromLongitudeLatitude(int32_t longitude, int32_t latitude);
    static KMPosition MapPixelToWorldCoord(int32_t mapPixelX, int32_t mapPixelY);
    static KMPosition WorldCoordToMapPixel(int32_t worldX, int32_t worldZ);
    static KMPosition WorldCoordToLongitudeLatitude(int32_t worldX, int32_t worldZ);

    // Region tables.
    static const std::array<std::string, StaticRegionCount>& RegionNames();
    static const std::array<uint8_t, StaticRegionCount>& RegionRaces();
    static const std::array<int32_t, StaticRegionCount>& RegionTemples();
    std::string GetRegionName(int32_t region) const;
    int32_t GetRegionIndex(const std::string& name) const;
    // The region's name bank (0 Zizaru, 1 Qasirin).
    static int32_t GetNameBankOfRegion(int32_t regionIndex);
    static int32_t PatchRegionIndex(int32_t regionIndex, const std::string& canonicalRegionName);

    // Climate and politic of a map pixel (column x + 1 of the maps).
    int32_t GetClimateIndex(int32_t mapPixelX, int32_t mapPixelY) const;
    int32_t GetPoliticIndex(int32_t mapPixelX, int32_t mapPixelY) const;
    bool SetClimateIndex(int32_t mapPixelX, int32_t mapPixelY, Climates value);
    bool SetPoliticIndex(int32_t mapPixelX, int32_t mapPixelY, uint8_t value);

    static constexpr int32_t DefaultClimate = 231;
    static KMLocation::ClimateSettings DefaultClimateSettings();
    static KMLocation::ClimateSettings GetWorldClimateSettings(int32_t worldClimate);

    static const std::array<std::string_view, 45>& RmbBlockPrefixes();

private:
    void ReadRegion(int32_t region);
    // Makes the region's KMRegion its archive parse plus the mods' additions.
    void ApplyModAdditions(int32_t region);
    void ReadLocation(int32_t region, int32_t location, KMLocation& result);

    static constexpr std::array<std::string_view, 4> letter2Array{"A", "L", "M", "S"};
    static constexpr std::array<std::string_view, 6> rdbBlockLetters{"N", "W", "L", "S", "B", "M"};

    bool autoDiscardValue = true;
    int32_t lastRegion = -1;
    km::BsaFile bsaFile;
    std::vector<RegionRecord> regions;
    PakFile climatePak;
    PakFile politicPak;
    bool isReady = false;
};

} // namespace km
