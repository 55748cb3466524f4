// Demo townspeople (a DemoFigure of the archive's sex, race and outfit,
// whose legs swing over four frames) and loot icons (a small chest or sack
// of the record's colour).
#include "DemoPeople.h"

#include "DemoData.h"
#include "DemoEnemies.h"
#include "DemoFigure.h"
#include "DemoPalette.h"
#include "classic_data/images/TextureFile.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "scene/mobiles/MobilePersonBillboard.h"

#include <algorithm>
#include <array>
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

// Who walks the streets in a crowd archive: its sex and race (the game's
// tables of townspeople's archives) and its outfit (the table's column).
DemoFigure Townsperson(int archive)
{
    using M = MobilePersonBillboard;
    struct Kind
    {
        const std::array<int32_t, 4>& archives;
        int race; // of the head files: 0 Zizaru, 1 Qasirin, 2 Vardan
        bool female;
    };
    const Kind kinds[] = {{M::maleZizaruTextures, 0, false},   {M::femaleZizaruTextures, 0, true},
                          {M::maleQasirinTextures, 1, false},  {M::femaleQasirinTextures, 1, true},
                          {M::maleVardanTextures, 2, false},   {M::femaleVardanTextures, 2, true}};
    const uint8_t coats[] = {DemoColour(170, 20, 30), DemoColour(60, 130, 60), DemoColour(40, 70, 160),
                             DemoColour(110, 50, 150)};
    DemoFigure f;
    f.hose = DemoColour(127, 42, 0);
    f.trim = DemoColour(255, 195, 0);
    for (const Kind& kind : kinds)
        for (size_t outfit = 0; outfit < kind.archives.size(); ++outfit)
            if (kind.archives[outfit] == archive)
            {
                f.face = DemoFace::OfRace(kind.race, kind.female, archive);
                f.coat = coats[outfit];
                f.clothes = kind.female ? DemoFigure::Clothes::Gown
                            : outfit == 3 ? DemoFigure::Clothes::Apron
                                          : DemoFigure::Clothes::Tunic;
                f.headgear = !kind.female && outfit == 1 ? DemoFigure::Headgear::Cap : DemoFigure::Headgear::Bare;
                return f;
            }
    // The town guard: brass under a tabard of the watch's blue.
    f.face = DemoFace::OfRace(0, false, archive);
    f.clothes = DemoFigure::Clothes::Armour;
    f.headgear = DemoFigure::Headgear::Helmet;
    f.hat = DemoColour(0, 110, 191); // a steel helmet, unlike the skin below it
    f.coat = DemoColour(40, 70, 160);
    return f;
}

// Frame `frame` of record `record`: the records go round the person in five
// turns from the front (0) to the back (4), the idle records face the
// viewer, and the legs and arms swing over the four frames of a step.
std::vector<uint8_t> PersonPicture(int archive, int record, int frame)
{
    static constexpr int stride[] = {0, 1, 0, -1};
    DemoFigure figure = Townsperson(archive);
    figure.back = record % 5 >= 3;
    figure.stride = stride[frame % 4];
    return figure.Draw().pixels;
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
            person.width = DemoFigure::Width;
            person.height = DemoFigure::Height;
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
