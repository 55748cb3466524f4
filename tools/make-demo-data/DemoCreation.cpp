// Demo character creation: the province map and its hidden race picker,
// the questionnaire's night sky and scroll, "CLASSES.DAT" and the texts the
// creation windows show (the screens' pictures are DemoCreationScreens.cpp,
// the faces DemoPortraits.cpp). All pictures are plain shapes
// drawn here; all wording is our own.
#include "DemoCreation.h"
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/GfxFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/tables/ClassesDatWriter.h"
#include "fixtures/text/TextRscWriter.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

namespace km::demo {

namespace fs = std::filesystem;
using fixtures::ImgFileWriter;

namespace {

constexpr uint8_t kNewLine = 0x00;
constexpr uint8_t kEndOfRecord = 0xFE;

std::vector<uint8_t> LeftRecord(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (const char c : text)
        bytes.push_back(c == '\n' ? kNewLine : static_cast<uint8_t>(c));
    bytes.push_back(kEndOfRecord);
    return bytes;
}

void FillRect(std::vector<uint8_t>& pixels, int width, int x0, int y0, int w, int h, uint8_t value)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            pixels[static_cast<size_t>(y) * width + x] = value;
}

ImgFileWriter Img(int width, int height, std::vector<uint8_t> pixels)
{
    ImgFileWriter img;
    img.width = static_cast<int16_t>(width);
    img.height = static_cast<int16_t>(height);
    img.pixels = std::move(pixels);
    return img;
}

// Writes the picture with the words registered for it.
void WriteImg(const fs::path& folder, const std::string& name, int width, int height, std::vector<uint8_t> pixels)
{
    StampLabels(name, pixels, width, height);
    fixtures::WriteFile(folder / name, Img(width, height, std::move(pixels)).Build());
}

// The eight provinces' names, in the order of DemoProvinces().
constexpr const char* ProvinceNames[8] = {"Greyhold", "Sunmarch", "Fenwold", "Highvale",
                                          "Duskreach", "Ironcoast", "Emberdeep", "Mistwood"};

} // namespace

const DemoProvince* DemoProvinces()
{
    // Four columns by two rows of 72 x 72 provinces, below the prompt.
    static const DemoProvince provinces[8] = {
        {3, 16, 40},  {7, 88, 40},  {5, 160, 40},  {4, 232, 40},
        {1, 16, 112}, {2, 88, 112}, {6, 160, 112}, {8, 232, 112},
    };
    return provinces;
}

namespace {

// Each province's name on a wooden plate across its middle.
LabelRect NamePlate(const DemoProvince& p)
{
    return {p.x + 3, p.y + 30, 66, 12};
}

std::vector<PictureLabel> ProvinceLabels()
{
    std::vector<PictureLabel> labels;
    for (int i = 0; i < 8; ++i)
        labels.push_back({"TMAP00I0.IMG", ProvinceNames[i], NamePlate(DemoProvinces()[i]), 3, ui::Gilt()});
    return labels;
}

const PictureLabelRegistration provinceLabels{ProvinceLabels()};

} // namespace

void AddCreationTexts(fixtures::TextRscWriter& text)
{
    text.Record(307, LeftRecord("How quick are your reflexes?\nThe quicker you are, the harder\n"
                                "the world around you will be."));
    // The bonus points and the class designer.
    text.Record(300, LeftRecord("Choose all twelve skills\nbefore you go on."));
    text.Record(301, LeftRecord("Give your class a name."));
    text.Record(302, LeftRecord("Every point taken from one attribute\nmust go to another."));
    text.Record(303, LeftRecord("Your reputations must add up to zero."));
    text.Record(306, LeftRecord("The dagger has gone into the red.\nMake your class easier or harder."));
    const char* help[8] = {
        "Design a class of your own. The dagger shows\nhow hard it will be to advance.",
        "The name is what the world will call your class.",
        "Raise one attribute by lowering another.\nEach stays between 10 and 75.",
        "Primary skills start highest, then major,\nthen minor skills.",
        "Advantages make the class stronger\nand harder to advance.",
        "Disadvantages make the class weaker\nand quicker to advance.",
        "Give the five groups a standing of your\nchoice that adds up to zero.",
        "The harder the class, the more slowly\nits skills advance.",
    };
    for (int i = 0; i < 8; ++i)
        text.Record(static_cast<uint16_t>(2400 + i), LeftRecord(help[i]));
    // Each class's backstory, and the second variant of two classes.
    const std::string story = "You were born in %hpn, a land of %hpw.\n%q1\n%q2\n%q4\n%q9\n"
                              "Now the road has brought you to new lands.";
    for (int c = 0; c < 18; ++c)
        text.Record(static_cast<uint16_t>(4300 + c), LeftRecord(story));
    for (int c : {0, 16})
        text.Record(static_cast<uint16_t>(4350 + c),
                    LeftRecord("Of your early years in %hpn\nlittle is told.\n%q1\n%q3\n%q12"));
    // The lines the biography answers choose: 4400 + 4 x question + answer.
    const char* lines[12][4] = {
        {"You grew up among the stalls of a market.", "You grew up on a farm.", "You grew up among scholars.",
         "Their books were your first friends."},
        {"An old soldier taught you to fight.", "A healer taught you patience.", "You taught yourself.", ""},
        {"You left home with a full purse.", "You left home owing money.", "You left home with nothing.", ""},
        {"Your first treasure was a steel coat.", "Your first treasure was a blade.",
         "Your first treasure was a book.", ""},
        {"You served a guild of traders.", "You served the temple.", "You served no master.", ""},
        {"Bitter herbs kept you alive.", "Your stubborn will kept you alive.", "Quick wits kept you alive.", ""},
        {"The fever year taught you care.", "The fever year taught you doubt.", "The fever year taught you speed.",
         ""},
        {"In a ruined chapel you saw a light.", "In a ruined chapel you found a charm.",
         "In a ruined chapel you found ashes.", ""},
        {"The lords were kind to your family.", "The lords drove your family away.",
         "The lords never knew your family.", ""},
        {"You still miss a friend.", "You once broke a promise.", "You regret nothing.", ""},
        {"You fear the dark below.", "You fear open water.", "You fear being forgotten.", ""},
        {"You travel to make your fortune.", "You travel to settle a score.", "You travel because the road calls.",
         ""},
    };
    for (int q = 0; q < 12; ++q)
        for (int k = 0; k < 4; ++k)
            if (*lines[q][k])
                text.Record(static_cast<uint16_t>(4400 + 4 * q + k), LeftRecord(lines[q][k]));
}

namespace {

void WriteMap(const fs::path& folder)
{
    DemoCanvas map(320, 200, ui::Sea());
    map.Speckle(0, 0, 320, 200, DemoColour(0, 80, 160), 7, 500); // the waves
    std::vector<uint8_t> picker(320 * 200, 0); // inert everywhere but the provinces
    for (int i = 0; i < 8; ++i)
    {
        const DemoProvince& p = DemoProvinces()[i];
        // Land with a ragged coast inside the province's square, a shade
        // of its own and a few woods.
        DemoNoise coast(static_cast<uint32_t>(600 + i));
        const uint8_t land = DemoColour(static_cast<uint8_t>(40 + 20 * (i % 4)), 150, 0);
        for (int y = 0; y < 72; ++y)
        {
            const int inset = 1 + coast.Below(3);
            map.Fill(p.x + inset, p.y + y, 72 - 2 * inset, 1, land);
            map.Set(p.x + inset, p.y + y, ui::Coast());
            map.Set(p.x + 71 - inset, p.y + y, ui::Coast());
        }
        map.Fill(p.x + 1, p.y + 1, 70, 1, ui::Coast());
        map.Fill(p.x + 1, p.y + 70, 70, 1, ui::Coast());
        map.Speckle(p.x + 6, p.y + 6, 60, 20, ui::Coast(), 8, static_cast<uint32_t>(700 + i));
        map.Speckle(p.x + 6, p.y + 46, 60, 20, ui::Coast(), 8, static_cast<uint32_t>(800 + i));
        FillRect(picker, 320, p.x, p.y, 72, 72, static_cast<uint8_t>(p.raceId));
        const LabelRect plate = NamePlate(p);
        map.WoodButton(plate.x, plate.y, plate.width, plate.height, static_cast<uint32_t>(900 + i));
    }
    WriteImg(folder, "TMAP00I0.IMG", 320, 200, map.pixels);
    WriteImg(folder, "VESSARA2.IMG", 320, 200, picker);
}

// The questionnaire's night sky with its own palette: stars in greys, the
// three constellations in entries 128 (mage), 160 (rogue) and 192
// (warrior), dim blue to start with, and parchment tones for the scroll.
void WriteQuestionnaire(const fs::path& folder)
{
    std::vector<uint8_t> palette(768, 0);
    auto set = [&](int i, int r, int g, int b) {
        palette[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(r / 4);
        palette[static_cast<size_t>(3 * i + 1)] = static_cast<uint8_t>(g / 4);
        palette[static_cast<size_t>(3 * i + 2)] = static_cast<uint8_t>(b / 4);
    };
    for (int i = 1; i < 16; ++i)
        set(i, 8 * i, 8 * i, 12 * i);
    for (int i = 0; i < 16; ++i)
        set(40 + i, 200 + 3 * i, 170 + 3 * i, 110 + 2 * i); // parchment
    set(128, 0, 0, 8);
    set(160, 0, 0, 8);
    set(192, 0, 0, 8);
    set(200, 4, 4, 24); // the sky

    std::vector<uint8_t> sky(320 * 200, 200);
    for (int i = 0; i < 120; ++i)
        sky[static_cast<size_t>((i * 7919) % (320 * 118))] = static_cast<uint8_t>(1 + i % 15);
    auto constellation = [&](int cx, int cy, uint8_t index) {
        const int points[6][2] = {{0, 0}, {12, 6}, {24, 2}, {30, 16}, {18, 24}, {6, 18}};
        for (const auto& p : points)
            FillRect(sky, 320, cx + p[0], cy + p[1], 3, 3, index);
    };
    constellation(30, 50, 160);  // rogue
    constellation(140, 40, 128); // mage
    constellation(250, 55, 192); // warrior
    ImgFileWriter img;
    img.withHeader = false;
    img.pixels = sky;
    img.palette = palette;
    fixtures::WriteFile(folder / "CHGN00I0.IMG", img.Build());

    // The scroll: eight 320 x 80 frames per file, the parchment's grain
    // shifted a row each frame so that stepping through them rolls it.
    for (int file = 0; file < 2; ++file)
    {
        fixtures::GfxFileWriter gfx;
        gfx.width = 320;
        gfx.height = 80;
        for (int frame = 0; frame < 8; ++frame)
        {
            std::vector<uint8_t> pixels(320 * 80, 0);
            const int step = file * 8 + frame;
            for (int y = 6; y < 74; ++y)
                for (int x = 4; x < 316; ++x)
                    pixels[static_cast<size_t>(y) * 320 + x] = static_cast<uint8_t>(40 + ((y + step) / 4) % 8);
            FillRect(pixels, 320, 0, 0, 320, 6, 47);
            FillRect(pixels, 320, 0, 74, 320, 6, 47);
            gfx.frames.push_back(std::move(pixels));
        }
        fixtures::WriteFile(folder / fmt::format("SCRL0{0}I0.GFX", file), gfx.Build());
    }
    fixtures::WriteFile(folder / "CLASSES.DAT", fixtures::ClassesDatWriter::Demo().Build());
}

void BuildCreation(const fs::path& folder)
{
    WriteMap(folder);
    WriteQuestionnaire(folder);
}

DemoStepRegistration creationStep{"character creation", 45, &BuildCreation};

} // namespace

} // namespace km::demo
