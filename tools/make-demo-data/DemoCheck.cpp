// Last step: opens the finished folder the way the game does and checks that
// it validates and that the demo places stand on the map pixels they claim,
// so a demo folder that the game could not use never leaves this tool.
#include "DemoData.h"

#include "classic_data/files/KMValidator.h"
#include "classic_data/images/CfaFile.h"
#include "classic_data/media/SndFile.h"
#include "classic_data/text/TextFile.h"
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

void CheckDemoFolder(const std::filesystem::path& dataFolder)
{
    KMValidator::ValidationResults results;
    KMValidator::ValidateVessa2Folder(dataFolder.string(), results, false);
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
