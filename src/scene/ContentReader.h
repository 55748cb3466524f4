#pragma once

#include "core/content/IContentReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace km {

class BlocksFile;
class FactionFile;
class FlatsFile;
class MapsFile;
class MonsterFile;
class PaintFile;
class WoodsFile;

// The single owner of the classic world readers (blocks, world map,
// monsters, heights, factions, flats, paintings), opened once in memory for
// a classic data folder, and the answers to the world's frequent questions:
// the location on a map pixel, a location by index, name or quest id, a
// block by name. The content root creates it when it sets up its readers.
class ContentReader final : public IContentReader
{
public:
    using MapSummary = IContentReader::MapSummary;

    explicit ContentReader(std::string vessa2Path);
    ~ContentReader() override;

    // Makes the content root create this reader (call once at start-up).
    static void Register();

    // Opens each reader that is not open yet, then sets IsReady. A reader
    // whose file is damaged is logged and left empty.
    void SetupReaders();

    bool IsReady() const override { return isReady; }
    const std::string& Vessa2Path() const override { return vessa2Path; }

    BlocksFile& BlockFileReader() override { return *blockFileReader; }
    MapsFile& MapFileReader() override { return *mapFileReader; }
    MonsterFile& MonsterFileReader() override { return *monsterFileReader; }
    WoodsFile& WoodsFileReader() override { return *woodsFileReader; }
    FactionFile& FactionFileReader() override { return *factionFileReader; }
    FlatsFile& FlatsFileReader() override { return *flatsFileReader; }
    PaintFile& PaintFileReader() override { return *paintFileReader; }

    // "Factions/FACTION.TXT" in the app's read-only assets.
    static std::string GetFactionFilePath();

    bool GetBlock(const std::string& name, KMBlock& block) override;
    bool GetLocation(int32_t regionIndex, int32_t locationIndex, KMLocation& location) override;
    bool GetLocation(const std::string& regionName, const std::string& locationName, KMLocation& location) override;
    bool GetQuestLocation(int32_t locationId, KMLocation& location) override;
    bool HasLocation(int32_t mapPixelX, int32_t mapPixelY, MapSummary& summary) override;
    bool HasLocation(int32_t mapPixelX, int32_t mapPixelY) override;

    // Builds the map dictionaries when they are absent.
    void MapDictCheck();
    // The map pixel id of a quest location id, or -1.
    int32_t LocationIdToMapId(int32_t locationId) const;
    // Builds both dictionaries over every location of the world.
    void EnumerateMaps();

private:
    std::string PathOf(std::string_view fileName) const;

    bool isReady = false;
    std::string vessa2Path;
    std::unique_ptr<BlocksFile> blockFileReader;
    std::unique_ptr<MapsFile> mapFileReader;
    std::unique_ptr<MonsterFile> monsterFileReader;
    std::unique_ptr<WoodsFile> woodsFileReader;
    std::unique_ptr<FactionFile> factionFileReader;
    std::unique_ptr<FlatsFile> flatsFileReader;
    std::unique_ptr<PaintFile> paintFileReader;
    std::unique_ptr<std::unordered_map<int32_t, MapSummary>> mapDict;
    std::unordered_map<int32_t, int32_t> locationIdToMapIdDict;
};

} // namespace km
