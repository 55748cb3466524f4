// Every person the demo can place, read from the demo data as the game's
// billboards read them: the factions' flats (which quest people and the
// factions' own people show), the people FLATS.CFG names and the people the
// demo's town and dungeon blocks place, and the town crowd. Each record
// exists and shows a person: a figure on a clear background, standing on
// the bottom row, with a face (two eyes that mirror each other) in a head
// narrower than the body below it.
#include "DemoTextureArchive.h"

#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/world/FactionFile.h"
#include "classic_data/world/FlatsFile.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/mobiles/MobilePersonBillboard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using Flat = std::pair<int32_t, int32_t>; // archive, record

using fixtures::DemoData;

TextureFile& Archive(int32_t archive)
{
    return fixtures::DemoTextureArchive(archive);
}

std::set<Flat> FactionFlats()
{
    const FactionFile factions((fs::path(KM_SOURCE_DIR) / "assets" / "Factions" / "FACTION.TXT").string(),
                               FileUsage::UseMemory, true);
    std::set<Flat> flats;
    for (const auto& [id, faction] : factions.FactionDict())
        for (const int32_t flat : {faction.flat1, faction.flat2})
            if (flat > 0)
            {
                const FactionFile::FlatData data = FactionFile::GetFlatData(flat);
                flats.insert({data.archive, data.record});
            }
    return flats;
}

std::set<Flat> FlatsCfgPeople()
{
    const FlatsFile file((DemoData() / "FLATS.CFG").string(), FileUsage::UseMemory, true);
    std::set<Flat> flats;
    for (const auto& [id, data] : file.FlatsDict())
    {
        int32_t archive = 0, record = 0;
        FlatsFile::ReverseFlatID(id, archive, record);
        flats.insert({archive, record});
    }
    return flats;
}

// The people records of every town block, and the flats of people's
// archives that the town and dungeon blocks stand about.
std::set<Flat> BlockPeople()
{
    BlocksFile blocks((DemoData() / BlocksFile::Filename()).string(), FileUsage::UseMemory, true);
    std::set<Flat> flats;
    const auto person = [&flats](int32_t archive, int32_t record, bool placedAsPerson) {
        if (placedAsPerson || RDBLayout::IsNPCFlat(archive))
            flats.insert({archive, record});
    };
    for (int32_t b = 0; b < blocks.Count(); ++b)
    {
        const KMBlock block = blocks.GetBlock(b);
        for (const KMBlock::RmbSubRecord& sub : block.RmbBlock.SubRecords)
            for (const KMBlock::RmbBlockData* data : {&sub.Exterior, &sub.Interior})
            {
                for (const auto& record : data->BlockPeopleRecords)
                    person(record.TextureArchive, record.TextureRecord, true);
                for (const auto& record : data->BlockFlatObjectRecords)
                    person(record.TextureArchive, record.TextureRecord, false);
            }
        for (const auto& record : block.RmbBlock.MiscFlatObjectRecords)
            person(record.TextureArchive, record.TextureRecord, false);
        for (const KMBlock::RdbObjectRoot& root : block.RdbBlock.ObjectRootList)
            for (const KMBlock::RdbObject& object : root.RdbObjects)
                if (object.Type == KMBlock::RdbResourceTypes::Flat)
                    person(object.Resources.FlatResource.TextureArchive,
                           object.Resources.FlatResource.TextureRecord, false);
    }
    return flats;
}

struct Picture
{
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Drawn(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && At(x, y) != 0; }
    // The first and one past the last drawn column of a row (equal when none).
    std::pair<int, int> Span(int y) const
    {
        int first = width, last = -1;
        for (int x = 0; x < width; ++x)
            if (At(x, y) != 0)
                first = std::min(first, x), last = x;
        return {last < 0 ? 0 : first, last + 1};
    }
    // The drawn run of a row through the middle column (a staff held
    // beside the head is no part of it).
    int Width(int y) const
    {
        int left = width / 2, right = width / 2;
        if (!Drawn(left, y))
            return 0;
        while (Drawn(left - 1, y))
            --left;
        while (Drawn(right + 1, y))
            ++right;
        return right - left + 1;
    }
};

// The row of the figure's eyes: a colour of which only a few pixels lie in
// a row, mirrored about the middle column (a billboard stands on its
// middle), at least four apart and set inside the head (every neighbour
// drawn); -1 when there are none.
int EyeRow(const Picture& p, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
    {
        const auto [first, last] = p.Span(y);
        std::map<uint8_t, std::vector<int>> columns;
        for (int x = first; x < last; ++x)
            if (p.At(x, y) != 0)
                columns[p.At(x, y)].push_back(x);
        for (const auto& [colour, xs] : columns)
        {
            if (xs.size() < 2 || xs.size() > 8)
                continue;
            const int mirror = xs.front() + xs.back();
            const bool mirrored = std::all_of(xs.begin(), xs.end(), [&](int x) {
                return std::find(xs.begin(), xs.end(), mirror - x) != xs.end();
            });
            const bool inside = std::all_of(xs.begin(), xs.end(), [&](int x) {
                return p.Drawn(x - 1, y) && p.Drawn(x + 1, y) && p.Drawn(x, y - 1) && p.Drawn(x, y + 1);
            });
            if (mirrored && inside && xs.back() - xs.front() >= 4 && std::abs(mirror - (p.width - 1)) <= 2)
                return y;
        }
    }
    return -1;
}

// What the picture lacks of a standing person ("" when it is one); one
// seen from behind shows no face, and its head is measured to its middle.
std::string WhatIsMissing(const Picture& p, bool facing)
{
    if (p.Drawn(0, 0) || p.Drawn(p.width - 1, 0) || p.Drawn(0, p.height - 1) || p.Drawn(p.width - 1, p.height - 1))
        return "it fills its square, as a wall does";
    if (p.height < p.width * 3 / 2)
        return "it is not taller than wide";
    int top = 0;
    while (top < p.height && p.Span(top).second == 0)
        ++top;
    if (p.Span(p.height - 1).second == 0)
        return "it does not stand on the ground";
    const int tall = p.height - top;
    if (tall * 2 < p.height)
        return "it fills less than half its height";
    const int eyes = facing ? EyeRow(p, top, top + tall * 3 / 10) : top + tall / 10;
    if (eyes < 0)
        return "it has no face in its top three tenths";
    int head = 0, body = 0;
    for (int y = top; y <= eyes; ++y)
        head = std::max(head, p.Width(y));
    for (int y = eyes + tall / 5; y < top + tall * 3 / 4; ++y)
        body = std::max(body, p.Width(y));
    if (body * 10 < head * 13)
        return fmt::format("its head ({0} wide) is not narrower than its body ({1})", head, body);
    return "";
}

// `facing` tells whether a record shows the person's face.
void ExpectPeople(const std::set<Flat>& flats, const std::string& who,
                  const std::function<bool(const Flat&)>& facing = [](const Flat&) { return true; })
{
    ASSERT_FALSE(flats.empty()) << who;
    for (const auto& [archive, record] : flats)
    {
        SCOPED_TRACE(fmt::format("{0}: TEXTURE.{1:03} record {2}", who, archive, record));
        TextureFile& file = Archive(archive);
        if (record >= file.RecordCount())
        {
            ADD_FAILURE() << "no such record";
            continue;
        }
        EXPECT_GE(file.GetFrameCount(record), 1);
        for (int32_t frame = 0; frame < file.GetFrameCount(record); ++frame)
        {
            const std::shared_ptr<KMBitmap> bitmap = file.GetKMBitmap(record, frame);
            ASSERT_FALSE(bitmap->IsEmpty()) << "frame " << frame;
            const Picture picture{bitmap->Width, bitmap->Height, bitmap->Data};
            EXPECT_EQ(WhatIsMissing(picture, facing({archive, record})), "") << "frame " << frame;
        }
    }
}

TEST(DemoPeoplePicturesTest, EveryFactionsFlatIsAStandingPersonWithAFace)
{
    ASSERT_FALSE(DemoData().empty());
    const std::set<Flat> flats = FactionFlats();
    // The thieves' and the brotherhood's initiation contacts, and a noble lady.
    for (const Flat& known : {Flat{183, 3}, Flat{184, 3}, Flat{183, 1}})
        EXPECT_TRUE(flats.count(known)) << known.first << "/" << known.second;
    ExpectPeople(flats, "a faction's flat");
}

TEST(DemoPeoplePicturesTest, EveryPlacedPersonIsAStandingPersonWithAFace)
{
    ASSERT_FALSE(DemoData().empty());
    ExpectPeople(FlatsCfgPeople(), "FLATS.CFG");
    const std::set<Flat> placed = BlockPeople();
    EXPECT_TRUE(placed.count({182, 0})) << "the innkeeper is placed";
    ExpectPeople(placed, "a block's person");
}

// The crowd walks on records 0 to 4, turning from the front to the back,
// and idles on record 5 (the guards on 15), facing the viewer; the guard's
// archive also holds the city watch's blows.
TEST(DemoPeoplePicturesTest, EveryTownspersonWalksAsAPersonSeenFromEverySide)
{
    ASSERT_FALSE(DemoData().empty());
    using M = MobilePersonBillboard;
    std::set<Flat> crowd;
    for (const auto* table : {&M::maleQasirinTextures, &M::femaleQasirinTextures, &M::maleVardanTextures,
                              &M::femaleVardanTextures, &M::maleZizaruTextures, &M::femaleZizaruTextures})
        for (const int32_t archive : *table)
            for (int32_t record = 0; record <= 5; ++record)
                crowd.insert({archive, record});
    for (int32_t record = 0; record < 20; ++record)
        crowd.insert({M::guardTextures[0], record});
    ExpectPeople(crowd, "the crowd", [](const Flat& flat) { return flat.second % 5 < 3; });
}

// The innkeeper wipes the counter: six frames, each unlike the one before.
TEST(DemoPeoplePicturesTest, TheInnkeeperWipesTheCounterOverSixFrames)
{
    ASSERT_FALSE(DemoData().empty());
    TextureFile& file = Archive(182);
    ASSERT_EQ(file.GetFrameCount(0), 6);
    for (int32_t f = 1; f < 6; ++f)
        EXPECT_NE(file.GetKMBitmap(0, f)->Data, file.GetKMBitmap(0, f - 1)->Data) << "frame " << f;
}

} // namespace
} // namespace km
