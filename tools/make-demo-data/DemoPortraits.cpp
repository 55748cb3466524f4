// Demo faces and portraits, drawn with DemoFace: the ten heads of each race
// and sex "FACE<sex><race>I0.CIF" (the creation's face picker, the paper
// doll, the large HUD and the escort faces), the vampires' heads
// "VAMP00I0.CIF", the werewolf's and wereboar's heads, the children's heads
// "KIDS00I0.CIF", and the talk's portraits: the townspeople's and placed
// people's faces "TFAC00I0.RCI" and the special faces "FACES.CIF".
// Palette ART_PAL.COL.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoFace.h"
#include "DemoPalette.h"

#include "creatures/towns/MobilePersonNPC.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::CifRciFileWriter;

constexpr int16_t HeadWidth = 32;
constexpr int16_t HeadHeight = 36;
// A head's place on the classic screen: on the paper doll's body (its trunk
// is centred on x 255 and starts at y 40, DemoInventory.cpp), the neck over
// the top of the trunk.
constexpr int16_t HeadX = 239;
constexpr int16_t HeadY = 8;
constexpr int FacesPerRace = 10; // as many as the face picker steps through
constexpr int PortraitSize = 64;
constexpr int CommonFaceCount = 503;
constexpr int SpecialFaceCount = 61; // the faction faces 0 to 60
constexpr int ChildCount = 4;
constexpr int RaceCount = 8;
// The head files' race rows of the townspeople's races.
constexpr int Zizaru = 0;
constexpr int Qasirin = 1;
constexpr int Vardan = 2;

std::vector<uint8_t> HeadPixels(const DemoFace& face)
{
    DemoCanvas canvas(HeadWidth, HeadHeight, 0);
    face.Draw(canvas, HeadWidth / 2, 19, 10, 12);
    return canvas.pixels;
}

CifRciFileWriter::Image Head(const DemoFace& face)
{
    return {HeadX, HeadY, HeadWidth, HeadHeight, 0, HeadPixels(face)};
}

std::vector<uint8_t> HeadImg(const DemoFace& face)
{
    fixtures::ImgFileWriter img;
    img.xOffset = HeadX;
    img.yOffset = HeadY;
    img.width = HeadWidth;
    img.height = HeadHeight;
    img.pixels = HeadPixels(face);
    return img.Build();
}

// A portrait on one of a few cool backdrops, in one of a few coats. The
// backdrops are lighter than the dark outline and the darkest hair, so that
// a head stands out on every one; a backdrop never takes a colour of the
// face, nor a coat the backdrop's or the skin's.
std::vector<uint8_t> Portrait(const DemoFace& face, int index)
{
    const std::array<uint8_t, 4> backdrops{DemoColour(0, 81, 127), DemoColour(0, 127, 29), DemoColour(0, 110, 191),
                                           DemoColour(0, 127, 82)};
    const std::array<uint8_t, 6> coats{DemoColour(191, 9, 0),   DemoColour(0, 110, 191), DemoColour(127, 58, 0),
                                       DemoColour(0, 191, 59),  DemoColour(130, 0, 191), DemoColour(191, 131, 0)};
    const auto inFace = [&face](uint8_t c) {
        return c == face.skin || c == face.shade || c == face.hairColour || c == face.iris || c == face.lips;
    };
    size_t b = static_cast<size_t>(index) % backdrops.size();
    for (size_t tries = 1; tries < backdrops.size() && inFace(backdrops[b]); ++tries)
        b = (b + 1) % backdrops.size();
    size_t c = static_cast<size_t>(index * 5 + index / 6) % coats.size();
    for (size_t tries = 1; tries < coats.size() && (coats[c] == backdrops[b] || coats[c] == face.skin); ++tries)
        c = (c + 1) % coats.size();
    DemoCanvas canvas(PortraitSize, PortraitSize, 0);
    face.DrawBust(canvas, coats[c], backdrops[b]);
    return canvas.pixels;
}

// Who a townsperson's face record shows. The game picks a block of faces by
// sex, race and outfit (MobilePersonNPC's tables): a block that two races
// share alternates between them. The records past the blocks (the placed
// people's faces that FLATS.CFG names) are men when even, women when odd.
DemoFace CommonFace(int record)
{
    using M = MobilePersonNPC;
    const int block = record / M::numPersonFaceVariants * M::numPersonFaceVariants;
    const auto in = [block](const std::array<int32_t, 4>& bases) {
        return std::find(bases.begin(), bases.end(), block) != bases.end();
    };
    const bool women = in(M::femaleQasirinFaceRecordIndex) || in(M::femaleVardanFaceRecordIndex) ||
                       in(M::femaleZizaruFaceRecordIndex);
    const bool men =
        in(M::maleQasirinFaceRecordIndex) || in(M::maleVardanFaceRecordIndex) || in(M::maleZizaruFaceRecordIndex);
    if (!women && !men)
        return DemoFace::OfRace(std::array<int, 3>{Zizaru, Vardan, Qasirin}[static_cast<size_t>(record % 3)],
                                record % 2 == 1, record);
    const bool qasirin = in(M::femaleQasirinFaceRecordIndex) || in(M::maleQasirinFaceRecordIndex);
    const bool vardan = in(M::femaleVardanFaceRecordIndex) || in(M::maleVardanFaceRecordIndex);
    const bool zizaru = in(M::femaleZizaruFaceRecordIndex) || in(M::maleZizaruFaceRecordIndex);
    if (qasirin)
        return DemoFace::OfRace(Qasirin, women, record);
    const int race = vardan && zizaru ? (record % 2 == 0 ? Zizaru : Vardan) : vardan ? Vardan : Zizaru;
    return DemoFace::OfRace(race, women, record);
}

void BuildPortraits(const fs::path& folder)
{
    for (int sex = 0; sex < 2; ++sex)
        for (int race = 0; race < RaceCount; ++race)
        {
            std::vector<CifRciFileWriter::Image> heads;
            for (int i = 0; i < FacesPerRace; ++i)
                heads.push_back(Head(DemoFace::OfRace(race, sex == 1, i)));
            fixtures::WriteFile(folder / fmt::format("FACE{0}{1}I0.CIF", sex, race),
                                CifRciFileWriter::BuildSequence(heads));
        }

    // The vampires: the eight races' women, then their men.
    std::vector<CifRciFileWriter::Image> vampires;
    for (int sex = 1; sex >= 0; --sex)
        for (int race = 0; race < RaceCount; ++race)
            vampires.push_back(Head(DemoFace::Vampire(race, sex == 1)));
    fixtures::WriteFile(folder / "VAMP00I0.CIF", CifRciFileWriter::BuildSequence(vampires));
    fixtures::WriteFile(folder / "WERE01I0.IMG", HeadImg(DemoFace::Werewolf()));
    fixtures::WriteFile(folder / "WERE00I0.IMG", HeadImg(DemoFace::Wereboar()));

    // Two boys and two girls, 32 x 38.
    std::vector<CifRciFileWriter::Image> children;
    for (int i = 0; i < ChildCount; ++i)
    {
        DemoCanvas canvas(32, 38, 0);
        DemoFace::Child(i % 2 == 1, i).Draw(canvas, 16, 19, 11, 12);
        children.push_back({0, 0, 32, 38, 0, canvas.pixels});
    }
    fixtures::WriteFile(folder / "KIDS00I0.CIF", CifRciFileWriter::BuildSequence(children));

    std::vector<std::vector<uint8_t>> common;
    for (int record = 0; record < CommonFaceCount; ++record)
        common.push_back(Portrait(CommonFace(record), record));
    fixtures::WriteFile(folder / "TFAC00I0.RCI", CifRciFileWriter::BuildFixed(common));
    // The special faces: every race, women and men in turn.
    std::vector<std::vector<uint8_t>> special;
    for (int i = 0; i < SpecialFaceCount; ++i)
        special.push_back(Portrait(DemoFace::OfRace(i % RaceCount, i / RaceCount % 2 == 1, i), i + 2));
    fixtures::WriteFile(folder / "FACES.CIF", CifRciFileWriter::BuildFixed(special));
}

} // namespace

static DemoStepRegistration registration{"faces and portraits", 12, &BuildPortraits};

} // namespace km::demo
