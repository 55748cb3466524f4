// Last step: opens the finished folder the way the game does and checks that
// it validates and that the demo places stand on the map pixels they claim,
// so a demo folder that the game could not use never leaves this tool.
#include "DemoData.h"

#include "classic_data/files/KMValidator.h"
#include "classic_data/images/CfaFile.h"
#include "classic_data/media/SndFile.h"
#include "classic_data/text/TextFile.h"
#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "scene/ContentReader.h"

#include <stdexcept>
#include <string>

namespace km::demo {
namespace {

struct DemoPlace
{
    const char* name;
    int32_t mapPixelX;
    int32_t mapPixelY;
};

constexpr DemoPlace kPlaces[] = {
    {"Harrowgate", 180, 150},
    {"Shrine of the Lantern", 200, 140},
    {"Blackfen Barrow", 210, 170},
    {"Wraithmoor Cairn", 230, 160},
    {"Ashvale Cemetery", 190, 175},
    {"Millbrook", 310, 160},
};

// The editor flats that mark where a quest puts its people and items.
constexpr int32_t kEditorFlats = 199;
constexpr int32_t kQuestSpawnMarker = 11;
constexpr int32_t kQuestItemMarker = 18;

int32_t CountFlats(const std::vector<KMBlock::RmbBlockFlatObjectRecord>& flats, int32_t record)
{
    int32_t count = 0;
    for (const KMBlock::RmbBlockFlatObjectRecord& flat : flats)
        count += flat.TextureArchive == kEditorFlats && flat.TextureRecord == record ? 1 : 0;
    return count;
}

// Every building of Harrowgate that a quest may name (all but the guild hall)
// has one quest spawn marker (a tavern two) and one quest item marker inside; Blackfen
// Barrow's way in has its spawn marker at (1500, 0, 400) and its third block
// one at (1024, 0, 1024), so a quest's people have two places there.
void CheckQuestMarkers(ContentReader& reader)
{
    IContentReader::MapSummary summary;
    KMLocation town;
    if (!reader.HasLocation(180, 150, summary) || !reader.GetLocation(summary.RegionIndex, summary.MapIndex, town))
        throw std::runtime_error("Harrowgate cannot be read for its quest markers");
    for (const std::string& name : town.Exterior.ExteriorData.BlockNames)
    {
        KMBlock block;
        if (!reader.GetBlock(name, block))
            throw std::runtime_error("Harrowgate's block " + name + " cannot be read");
        const auto& buildings = block.RmbBlock.FldHeader.BuildingDataList;
        for (size_t i = 0; i < block.RmbBlock.SubRecords.size() && i < buildings.size(); ++i)
        {
            if (buildings[i].BuildingType == KMLocation::BuildingTypes::GuildHall)
                continue;
            const auto& flats = block.RmbBlock.SubRecords[i].Interior.BlockFlatObjectRecords;
            const int32_t spawns = buildings[i].BuildingType == KMLocation::BuildingTypes::Tavern ? 2 : 1;
            if (CountFlats(flats, kQuestSpawnMarker) != spawns || CountFlats(flats, kQuestItemMarker) != 1)
                throw std::runtime_error("building " + std::to_string(i) + " of " + name + " has not " +
                                         std::to_string(spawns) + " quest spawn and one quest item marker");
        }
    }
    const auto hasSpawnAt = [&reader](const char* name, int32_t x, int32_t y, int32_t z) {
        KMBlock block;
        if (!reader.GetBlock(name, block))
            return false;
        for (const KMBlock::RdbObjectRoot& root : block.RdbBlock.ObjectRootList)
            for (const KMBlock::RdbObject& object : root.RdbObjects)
                if (object.Type == KMBlock::RdbResourceTypes::Flat &&
                    object.Resources.FlatResource.TextureArchive == kEditorFlats &&
                    object.Resources.FlatResource.TextureRecord == kQuestSpawnMarker && object.XPos == x &&
                    object.YPos == y && object.ZPos == z)
                    return true;
        return false;
    };
    if (!hasSpawnAt("N0000001.RDB", 1500, 0, 400) || !hasSpawnAt("N0000003.RDB", 1024, 0, 1024))
        throw std::runtime_error("Blackfen Barrow's blocks lack their quest spawn markers");
}

void CheckDemoFolder(const std::filesystem::path& dataFolder)
{
    // As the game checks at start: the archives' headers and tables read too.
    KMValidator::ValidationResults results;
    KMValidator::ValidateVessa2Folder(dataFolder.string(), results, false, true);
    if (!results.DamagedArchives.empty())
        throw std::runtime_error(results.DamagedArchives.front().Describe(dataFolder.string()));
    if (!results.AppearsValid)
        throw std::runtime_error("the demo folder does not pass the data-folder validation");

    ContentReader reader(dataFolder.string());
    for (const DemoPlace& place : kPlaces)
    {
        IContentReader::MapSummary summary;
        if (!reader.HasLocation(place.mapPixelX, place.mapPixelY, summary))
            throw std::runtime_error(std::string("no location at the map pixel of ") + place.name);
        KMLocation location;
        if (!reader.GetLocation(summary.RegionIndex, summary.MapIndex, location) || location.Name != place.name)
            throw std::runtime_error(std::string("the location at the map pixel of ") + place.name +
                                     " is not " + place.name);
    }
    if (reader.HasLocation(0, 0))
        throw std::runtime_error("a location stands at map pixel (0, 0)");
    CheckQuestMarkers(reader);

    // The player's exhaustion (alone and near enemies) and a mastered
    // primary skill each have their message, and so do the private-property
    // question, the shop qualities and the empty pocket.
    const TextFile text(dataFolder, "TEXT.RSC", FileUsage::UseMemory, true);
    for (const int32_t id : {1071, 1072, 4020, 37, 266, 267, 268, 269, 270, 8999})
    {
        const std::optional<std::vector<uint8_t>> bytes = text.GetBytesById(id);
        const std::optional<std::vector<TextFile::Token>> tokens =
            bytes ? TextFile::ReadTokens(*bytes, 0, TextFile::Formatting::EndOfRecord) : std::nullopt;
        if (!tokens || TextFile::GetTokenLines(*tokens).empty())
            throw std::runtime_error("TEXT.RSC has no text in record " + std::to_string(id));
    }

    // The horse that towns and stables play is a sound, not a blip.
    SndFile sounds((dataFolder / SndFile::Filename()).string(), FileUsage::UseMemory, true);
    KMSound horse;
    if (!sounds.GetSound(99, horse) || !horse.WaveData || horse.WaveData->size() < SndFile::SampleRate / 4)
        throw std::runtime_error("the sound archive holds no horse sound at index 99");
    // The player's falls, splashes and riding sounds are sounds too.
    for (const int32_t index : {91, 92, 97, 104, 298, 334, 342, 346})
    {
        KMSound sound;
        if (!sounds.GetSound(index, sound) || !sound.WaveData || sound.WaveData->size() < SndFile::SampleRate / 10)
            throw std::runtime_error("the sound archive holds only a blip at index " + std::to_string(index));
    }
    // The riding pictures: four frames of 320 x 80 each.
    for (const char* name : {"MRED00I0.CFA", "MRED01I0.CFA"})
    {
        CfaFile riding((dataFolder / name).string(), FileUsage::UseMemory, true);
        if (riding.RecordCount() < 1 || riding.GetFrameCount(0) != 4 || riding.GetSize(0).Width != 320 ||
            riding.GetSize(0).Height != 80)
            throw std::runtime_error(std::string(name) + " is not four frames of 320 x 80");
    }
}

const DemoStepRegistration registration{"check the finished folder", 100000, &CheckDemoFolder};

} // namespace
} // namespace km::demo
