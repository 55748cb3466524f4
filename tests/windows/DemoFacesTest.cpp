// The demo's faces, read as the game reads them: every head and portrait
// file the creation's face picker, the paper doll, the HUD, the escort faces
// and the talk window open holds the records they ask for, and each picture
// shows a person: a skin, hair on top, two eyes that mirror each other and a
// mouth below them. The faces of one file differ, in skin and hair too, and
// the paper doll's heads sit on its bodies.
#include "classic_data/images/CifRciFile.h"
#include "classic_data/images/ImgFile.h"
#include "fixtures/SharedDemoData.h"
#include "rules/races/RaceTemplate.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/inventory/PaperDollLayout.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

fs::path DemoData()
{
    return fixtures::SharedDemoClassicFolder(KM_MAKE_DEMO_DATA);
}

struct Picture
{
    std::string name;
    int width = 0;
    int height = 0;
    int x = 0; // the offset the picture carries (a screen position)
    int y = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int px, int py) const { return pixels[static_cast<size_t>(py) * width + px]; }
};

std::unique_ptr<BaseImageFile> Open(const std::string& file)
{
    const std::string path = (DemoData() / file).string();
    if (file.ends_with(".IMG"))
        return std::make_unique<ImgFile>(path, FileUsage::UseMemory, true);
    return std::make_unique<CifRciFile>(path, FileUsage::UseMemory, true);
}

// Record `record` of the file, or nothing when the game would find none.
std::optional<Picture> ReadRecord(BaseImageFile& file, const std::string& name, int record)
{
    if (record >= file.RecordCount())
        return std::nullopt;
    const std::shared_ptr<KMBitmap> bitmap = file.GetKMBitmap(record, 0);
    if (!bitmap || bitmap->IsEmpty())
        return std::nullopt;
    // Picture offsets are screen positions (the paper doll draws by them).
    const auto* cif = dynamic_cast<const CifRciFile*>(&file);
    const KMPosition offset = cif ? cif->GetOffset(record) : dynamic_cast<const ImgFile&>(file).ImageOffset();
    return Picture{fmt::format("{0}#{1}", name, record), bitmap->Width, bitmap->Height, offset.X, offset.Y,
                   bitmap->Data};
}

// Every record 0 to count - 1 of the file.
std::vector<Picture> ReadAll(const std::string& name, int count)
{
    std::vector<Picture> pictures;
    std::unique_ptr<BaseImageFile> file = Open(name);
    for (int record = 0; record < count; ++record)
    {
        std::optional<Picture> picture = ReadRecord(*file, name, record);
        EXPECT_TRUE(picture) << name << " has no record " << record;
        if (picture)
            pictures.push_back(std::move(*picture));
    }
    return pictures;
}

// The files of the heads of each race and sex, as the race templates name them.
std::vector<std::string> HeadFiles()
{
    std::vector<std::string> files;
    for (const auto& [id, race] : RaceTemplate::GetRaceDictionary())
    {
        files.push_back(race.PaperDollHeadsMale);
        files.push_back(race.PaperDollHeadsFemale);
    }
    return files;
}

struct Blob
{
    int size = 0;
    double cx = 0, cy = 0;
    int width = 0, height = 0;
    bool enclosed = true; // every pixel beside it is skin or hair
};

// The parts of a face, and what it lacks ("" when it shows them all).
struct Reading
{
    uint8_t skin = 0;
    uint8_t hair = 0;
    std::string missing;
};

// The features a face shows with this skin and hair: pixels of neither,
// joined side by side.
std::vector<Blob> Features(const Picture& p, uint8_t skin, uint8_t hair)
{
    const uint8_t backdrop = p.At(0, 0);
    const auto feature = [&](int x, int y) {
        const uint8_t c = p.At(x, y);
        return c != 0 && c != backdrop && c != skin && c != hair;
    };
    std::vector<bool> seen(p.pixels.size(), false);
    std::vector<Blob> blobs;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            if (!feature(x, y) || seen[static_cast<size_t>(y) * p.width + x])
                continue;
            Blob blob;
            int x0 = x, x1 = x, y0 = y, y1 = y;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[static_cast<size_t>(y) * p.width + x] = true;
            while (!stack.empty())
            {
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++blob.size;
                blob.cx += px + 0.5;
                blob.cy += py + 0.5;
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& step : steps)
                {
                    const int nx = px + step[0], ny = py + step[1];
                    if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height)
                    {
                        blob.enclosed = false;
                        continue;
                    }
                    if (feature(nx, ny))
                    {
                        if (!seen[static_cast<size_t>(ny) * p.width + nx])
                        {
                            seen[static_cast<size_t>(ny) * p.width + nx] = true;
                            stack.push_back({nx, ny});
                        }
                    }
                    else if (p.At(nx, ny) != skin && p.At(nx, ny) != hair)
                        blob.enclosed = false;
                }
            }
            blob.cx /= blob.size;
            blob.cy /= blob.size;
            blob.width = x1 - x0 + 1;
            blob.height = y1 - y0 + 1;
            blobs.push_back(blob);
        }
    return blobs;
}

// What the face lacks with this skin: hair on top (the commonest other
// colour of the upper half, at least a fortieth of the picture), two eyes
// that mirror each other about the middle column, and a mouth below them
// on that column, each set in skin or hair.
std::string WhatIsMissing(const Picture& p, uint8_t skin, uint8_t& hair)
{
    const uint8_t backdrop = p.At(0, 0);
    std::map<uint8_t, int> upper;
    for (int y = 0; y < p.height / 2; ++y)
        for (int x = 0; x < p.width; ++x)
            if (const uint8_t c = p.At(x, y); c != 0 && c != backdrop && c != skin)
                ++upper[c];
    int hairPixels = 0;
    for (const auto& [colour, n] : upper)
        if (n > hairPixels)
            hair = colour, hairPixels = n;
    if (hairPixels * 40 < p.width * p.height)
        return "no hair on top";
    const std::vector<Blob> blobs = Features(p, skin, hair);
    const double middle = p.width / 2.0;
    std::optional<double> eyeLine;
    for (size_t a = 0; a < blobs.size() && !eyeLine; ++a)
        for (size_t b = a + 1; b < blobs.size() && !eyeLine; ++b)
        {
            const Blob &l = blobs[a], &r = blobs[b];
            if (l.enclosed && r.enclosed && l.size >= 4 && l.size == r.size && std::fabs(l.cy - r.cy) < 0.01 &&
                std::fabs(l.cx + r.cx - 2 * middle) < 0.01 && std::fabs(l.cx - r.cx) >= 4)
                eyeLine = l.cy;
        }
    if (!eyeLine)
        return "no pair of eyes";
    for (const Blob& m : blobs)
        if (m.enclosed && m.size >= 3 && m.width > m.height && std::fabs(m.cx - middle) < 1.01 && m.cy >= *eyeLine + 3)
            return "";
    return "no mouth below the eyes";
}

// The skin is one of the commonest colours of the middle of the picture
// (fur and a muzzle share it on some faces): the one with which the face
// shows all its parts.
Reading ReadFace(const Picture& p)
{
    const uint8_t backdrop = p.At(0, 0);
    std::map<uint8_t, int> middle;
    int total = 0;
    for (int y = p.height * 2 / 5; y < p.height * 7 / 10; ++y)
        for (int x = p.width * 3 / 8; x < p.width * 5 / 8; ++x)
            if (const uint8_t c = p.At(x, y); c != 0 && c != backdrop)
                ++middle[c], ++total;
    Reading reading{0, 0, "no skin"};
    for (const auto& [colour, n] : middle)
    {
        if (n * 5 < total)
            continue;
        Reading candidate{colour, 0, ""};
        candidate.missing = WhatIsMissing(p, colour, candidate.hair);
        if (candidate.missing.empty())
            return candidate;
        reading = candidate;
    }
    return reading;
}

// The faces one reader asks for: a file, how many records, and where it
// looks at them.
struct FaceSet
{
    std::string file;
    int records;
    std::string reader;
};

std::vector<FaceSet> FaceSets()
{
    std::vector<FaceSet> sets;
    for (const std::string& file : HeadFiles())
        sets.push_back({file, FacePicker::faceCount, "the face picker, the paper doll and the HUD"});
    sets.push_back({"VAMP00I0.CIF", 16, "a vampire's paper doll (the race's id - 1, + 8 for men)"});
    sets.push_back({"WERE00I0.IMG", 1, "a wereboar's paper doll"});
    sets.push_back({"WERE01I0.IMG", 1, "a werewolf's paper doll"});
    sets.push_back({"KIDS00I0.CIF", 4, "the escort faces of children (sex, or sex + 2)"});
    sets.push_back({"TFAC00I0.RCI", 503, "the talk's portraits of townspeople and placed people"});
    sets.push_back({"FACES.CIF", 61, "the talk's and escorts' faction faces 0 to 60"});
    return sets;
}

TEST(DemoFacesTest, EveryFaceTheGameReadsShowsSkinHairTwoEyesAndAMouth)
{
    ASSERT_FALSE(DemoData().empty());
    for (const FaceSet& set : FaceSets())
    {
        SCOPED_TRACE(set.file + ", read by " + set.reader);
        for (const Picture& face : ReadAll(set.file, set.records))
            EXPECT_EQ(ReadFace(face).missing, "") << face.name;
    }
}

// The game picks among the 24 faces of a townsperson's block, and steps
// through a race's ten: no two faces of such a run are the same picture,
// and their skins and hairs vary.
TEST(DemoFacesTest, FacesOfOneFileDifferInLookAndTheSexesDiffer)
{
    ASSERT_FALSE(DemoData().empty());
    constexpr size_t run = 24;
    const std::vector<std::string> heads = HeadFiles();
    for (const FaceSet& set : FaceSets())
    {
        if (set.records < 4)
            continue;
        SCOPED_TRACE(set.file);
        const std::vector<Picture> faces = ReadAll(set.file, set.records);
        for (size_t start = 0; start < faces.size(); start += run)
        {
            std::set<std::vector<uint8_t>> distinct;
            std::set<uint8_t> skins, hairs;
            const size_t end = std::min(faces.size(), start + run);
            for (size_t f = start; f < end; ++f)
            {
                distinct.insert(faces[f].pixels);
                const Reading reading = ReadFace(faces[f]);
                skins.insert(reading.skin);
                hairs.insert(reading.hair);
            }
            EXPECT_EQ(distinct.size(), end - start)
                << "two of the faces " << start << " to " << end - 1 << " are the same";
            if (set.file != "VAMP00I0.CIF") // the undead share their pallor
            {
                EXPECT_GE(skins.size(), 2u) << "the faces " << start << " to " << end - 1 << " have one skin";
            }
            EXPECT_GE(hairs.size(), 2u) << "the faces " << start << " to " << end - 1 << " have one hair";
        }
    }
    for (size_t i = 0; i + 1 < heads.size(); i += 2)
    {
        const std::vector<Picture> men = ReadAll(heads[i], FacePicker::faceCount);
        const std::vector<Picture> women = ReadAll(heads[i + 1], FacePicker::faceCount);
        ASSERT_EQ(men.size(), women.size());
        for (size_t f = 0; f < men.size(); ++f)
            EXPECT_NE(men[f].pixels, women[f].pixels) << heads[i] << " and " << heads[i + 1] << " face " << f;
    }
}

TEST(DemoFacesTest, PaperDollHeadsSitOnTheNeckOfTheirBody)
{
    ASSERT_FALSE(DemoData().empty());
    using namespace PaperDollLayout;
    for (const auto& [id, t] : RaceTemplate::GetRaceDictionary())
    {
        for (const auto& [headFile, bodyFile] :
             {std::pair{t.PaperDollHeadsMale, t.PaperDollBodyMaleUnclothed},
              std::pair{t.PaperDollHeadsFemale, t.PaperDollBodyFemaleUnclothed}})
        {
            SCOPED_TRACE(headFile + " on " + bodyFile);
            std::unique_ptr<BaseImageFile> bodyReader = Open(bodyFile);
            const std::optional<Picture> body = ReadRecord(*bodyReader, bodyFile, 0);
            ASSERT_TRUE(body);
            // The body's top row, and the middle of its opaque pixels there.
            int left = body->width, right = -1;
            for (int x = 0; x < body->width; ++x)
                if (body->At(x, 0) != 0)
                    left = std::min(left, x), right = std::max(right, x);
            ASSERT_GE(right, left) << "the body has no top row";
            const double neck = body->x + (left + right + 1) / 2.0;
            for (const Picture& head : ReadAll(headFile, FacePicker::faceCount))
            {
                EXPECT_GE(head.x, originX) << head.name << " lies left of the doll";
                EXPECT_GE(head.y, originY) << head.name << " lies above the doll";
                EXPECT_LE(head.x + head.width, originX + paperDollWidth) << head.name;
                EXPECT_LT(head.y, body->y) << head.name << " is not above the body";
                EXPECT_GT(head.y + head.height, body->y) << head.name << " does not reach the body";
                EXPECT_NEAR(head.x + head.width / 2.0, neck, 2.0) << head.name << " is not over the body";
            }
        }
    }
}

} // namespace
} // namespace km
