#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"

#include <cstdint>
#include <string>

namespace km {

class BlocksFile;
class FactionFile;
class FlatsFile;
class MapsFile;
class MonsterFile;
class PaintFile;
class WoodsFile;

// What the core asks of the content reader, which keeps the classic world
// files open and answers location and block queries. The scene library
// provides the implementation (ContentReader) and registers its factory in
// ContentServices; the content root owns the one in use.
class IContentReader
{
public:
    // Summary of the location on one map pixel.
    struct MapSummary
    {
        int32_t ID = 0;    // map pixel id: the low 20 bits of MapID (x + y * 1000)
        int32_t MapID = 0; // the full MapId of the map table entry
        int32_t RegionIndex = 0;
        int32_t MapIndex = 0;
        KMRegion::LocationTypes LocationType = KMRegion::LocationTypes::TownCity;
        KMRegion::DungeonTypes DungeonType = KMRegion::DungeonTypes::Crypt;
        bool Discovered = false;

        bool operator==(const MapSummary&) const = default;
    };

    virtual ~IContentReader() = default;

    virtual bool IsReady() const = 0;
    virtual const std::string& Vessa2Path() const = 0;

    virtual BlocksFile& BlockFileReader() = 0;
    virtual MapsFile& MapFileReader() = 0;
    virtual MonsterFile& MonsterFileReader() = 0;
    virtual WoodsFile& WoodsFileReader() = 0;
    virtual FactionFile& FactionFileReader() = 0;
    virtual FlatsFile& FlatsFileReader() = 0;
    virtual PaintFile& PaintFileReader() = 0;

    virtual bool GetBlock(const std::string& name, KMBlock& block) = 0;
    virtual bool GetLocation(int32_t regionIndex, int32_t locationIndex, KMLocation& location) = 0;
    virtual bool GetLocation(const std::string& regionName, const std::string& locationName,
                             KMLocation& location) = 0;
    virtual bool GetQuestLocation(int32_t locationId, KMLocation& location) = 0;
    virtual bool HasLocation(int32_t mapPixelX, int32_t mapPixelY, MapSummary& summary) = 0;
    virtual bool HasLocation(int32_t mapPixelX, int32_t mapPixelY) = 0;
};

} // namespace km
