// Demo townspeople (a figure whose legs swing, in four frames) and loot
// icons (a small chest or sack of the record's colour).
#include "DemoPeople.h"

#include "DemoData.h"
#include "DemoEnemies.h"
#include "DemoPalette.h"
#include "classic_data/images/TextureFile.h"
#include "scene/loot/KorvanmereLootDataTables.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;
constexpr int guardArchive = 399;
constexpr int peopleRecords = 6;
// The town guards walk on records 0-15; the city watch, an enemy of the
// same archive, also strikes (5-9) and stands idle (15-19).
constexpr int guardRecords = 20;
constexpr int treasureRecords = 48;

// A 16 x 40 person: a round head, a body of the archive's colour, arms
// and legs that swing with the frame.
std::vector<uint8_t> PersonPicture(int archive, int record, int frame)
{
    constexpr int width = 16, height = 40;
    const auto body = static_cast<uint8_t>(1 + (archive * 13 + record * 29) % 250);
    const uint8_t skin = DemoColour(255, 162, 0), hose = DemoColour(127, 42, 0);
    static constexpr int swing[] = {0, 1, 0, -1};
    const int shift = swing[frame % 4];
    std::vector<uint8_t> pixels(width * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int dx = 2 * x - 15, dy = 2 * y - 7;
            const bool head = dx * dx + dy * dy <= 36;
            const bool trunk = y >= 8 && y < 26 && x >= 4 && x < 12;
            const bool arms = y >= 9 && y < 23 + (x < 8 ? shift : -shift) && (x == 2 || x == 3 || x == 12 || x == 13);
            const bool hands = y == 23 + (x < 8 ? shift : -shift) && (x == 2 || x == 3 || x == 12 || x == 13);
            const bool legs = y >= 26 && ((x >= 4 + shift && x < 7 + shift) || (x >= 9 - shift && x < 12 - shift));
            uint8_t& pixel = pixels[static_cast<size_t>(y) * width + x];
            pixel = head || hands ? skin : (trunk || arms) ? body : legs ? hose : 0;
        }
    return pixels;
}

// A 16 x 12 icon: a box with a lid line, coloured by archive and record.
std::vector<uint8_t> IconPicture(int archive, int record)
{
    constexpr int width = 16, height = 12;
    const auto colour = static_cast<uint8_t>(1 + (archive * 7 + record * 43) % 250);
    const auto lid = static_cast<uint8_t>(1 + (colour + 100) % 250);
    std::vector<uint8_t> pixels(width * height, 0);
    for (int y = 2; y < height; ++y)
        for (int x = 1; x < width - 1; ++x)
            pixels[static_cast<size_t>(y) * width + x] = y == 5 ? lid : colour;
    return pixels;
}

int IconRecordCount(int archive)
{
    if (archive == KorvanmereLootDataTables::randomTreasureArchive)
        return treasureRecords;
    for (const auto& [iconArchive, records] : KorvanmereLootDataTables::dropIconIdxs)
        if (iconArchive == archive)
            return *std::max_element(records.begin(), records.end()) + 1;
    return 0;
}

// The people archives read back as the game reads them.
void CheckPeople(const std::filesystem::path& dataFolder)
{
    for (int archive = 381; archive <= 456; ++archive)
    {
        if (!DemoPeople::IsPeopleArchive(archive))
            continue;
        TextureFile file((dataFolder / TextureFile::IndexToFileName(archive)).string(), FileUsage::UseMemory, true);
        const int expected = archive == guardArchive ? guardRecords : peopleRecords;
        if (file.RecordCount() != expected || file.GetFrameCount(0) != DemoPeople::FrameCount)
            throw std::runtime_error("the people archive " + std::to_string(archive) + " is not as written");
    }
}

const DemoStepRegistration registration{"check the people archives", 100002, &CheckPeople};

} // namespace

bool DemoPeople::IsPeopleArchive(int archive)
{
    return (archive >= 381 && archive <= 399) || (archive >= 451 && archive <= 456);
}

bool DemoPeople::IsLootIconArchive(int archive)
{
    return IconRecordCount(archive) > 0;
}

std::vector<TextureRecordLayout> DemoPeople::Records(int archive)
{
    std::vector<TextureRecordLayout> records;
    if (IsPeopleArchive(archive))
    {
        const int count = archive == guardArchive ? guardRecords : peopleRecords;
        for (int r = 0; r < count; ++r)
        {
            TextureRecordLayout person;
            person.form = TextureRecordLayout::Form::SparseFrames;
            person.compression = 0;
            person.width = 16;
            person.height = 40;
            const int frames = archive == guardArchive ? DemoEnemies::FrameCount(archive, r) : FrameCount;
            for (int f = 0; f < frames; ++f)
                person.frames.push_back(PersonPicture(archive, r, f));
            records.push_back(person);
        }
        return records;
    }
    for (int r = 0; r < IconRecordCount(archive); ++r)
    {
        TextureRecordLayout icon;
        icon.width = 16;
        icon.height = 12;
        icon.frames = {IconPicture(archive, r)};
        records.push_back(icon);
    }
    return records;
}

} // namespace km::demo
