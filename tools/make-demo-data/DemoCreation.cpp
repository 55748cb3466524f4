// Demo character creation: the province map and its hidden race picker,
// the choice pictures, the questionnaire's night sky and scroll, the
// biography, name, face and reflexes screens, the faces of every race,
// "CLASSES.DAT" and the texts the creation windows show. All pictures are
// plain shapes drawn here; all wording is our own.
#include "DemoCreation.h"
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/CifRciFileWriter.h"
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

// A picture of one colour with a frame of another.
std::vector<uint8_t> Framed(int width, int height, uint8_t fill, uint8_t frame, int thickness = 2)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, fill);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < thickness || y < thickness || x >= width - thickness || y >= height - thickness)
                pixels[static_cast<size_t>(y) * width + x] = frame;
    return pixels;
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

std::vector<PictureLabel> ProvinceLabels();

std::vector<PictureLabel> ScreenLabels()
{
    const uint8_t ink = ui::Ink(), gilt = ui::Gilt();
    std::vector<PictureLabel> labels = {
        {"BUTN01I0.IMG", "How is your class chosen?", {8, 12, 167, 20}, 3, ink},
        {"BUTN01I0.IMG", "Pick a class from a list", {8, 41, 167, 43}, 3, gilt},
        {"BUTN01I0.IMG", "Answer questions", {8, 100, 167, 34}, 3, gilt},
        {"BUTN02I0.IMG", "How is your past told?", {8, 12, 167, 20}, 3, ink},
        {"BUTN02I0.IMG", "Write it for me", {8, 41, 167, 54}, 3, gilt},
        {"BUTN02I0.IMG", "Answer questions", {8, 113, 167, 46}, 3, gilt},
        {"CHAR00I0.IMG", "Your name:", {8, 4, 70, 9}, 3, ink, LabelAlign::Left},
        {"CHAR00I0.IMG", "Random", {279, 3, 36, 10}, 3, gilt},
        {"CHAR00I0.IMG", "OK", {263, 172, 39, 22}, 3, gilt},
        {"CHAR01I0.IMG", "Your face", {247, 14, 64, 10}, 3, ink},
        {"CHAR01I0.IMG", "Back", {245, 69, 42, 9}, 3, gilt},
        {"CHAR01I0.IMG", "Next", {287, 69, 26, 9}, 3, gilt},
        {"CHAR01I0.IMG", "OK", {263, 172, 39, 22}, 3, gilt},
        {"CHAR02I0.IMG", "Damage", {45, 22, 37, 8}, 2, ink, LabelAlign::Left},
        {"CHAR02I0.IMG", "Carry", {45, 32, 57, 8}, 2, ink, LabelAlign::Left},
        {"CHAR02I0.IMG", "Magicka", {45, 49, 66, 8}, 2, ink, LabelAlign::Left},
        {"CHAR02I0.IMG", "Resist", {45, 71, 75, 8}, 2, ink, LabelAlign::Left},
        {"CHAR02I0.IMG", "To hit", {45, 93, 51, 8}, 2, ink, LabelAlign::Left},
        {"CHAR02I0.IMG", "Health", {45, 110, 55, 8}, 2, ink, LabelAlign::Left},
        {"CHAR02I0.IMG", "Healing", {45, 120, 76, 8}, 2, ink, LabelAlign::Left},
        {"CHAR02I0.IMG", "Reroll", {263, 147, 39, 22}, 3, gilt},
        {"CHAR02I0.IMG", "Save roll", {162, 162, 71, 9}, 3, gilt},
        {"CHAR02I0.IMG", "Load roll", {162, 171, 71, 9}, 3, gilt},
        {"CHAR02I0.IMG", "OK", {263, 172, 39, 22}, 3, gilt},
        {"CHAR03I0.IMG", "Primary", {68, 22, 106, 9}, 3, ink, LabelAlign::Left},
        {"CHAR03I0.IMG", "Major", {68, 71, 106, 9}, 3, ink, LabelAlign::Left},
        {"CHAR03I0.IMG", "Minor", {68, 120, 106, 9}, 3, ink, LabelAlign::Left},
        {"CHAR03I0.IMG", "OK", {263, 172, 39, 22}, 3, gilt},
        {"CHAR05I0.IMG", "Reflexes", {127, 136, 66, 10}, 3, gilt},
        {"CHAR05I0.IMG", "OK", {263, 172, 39, 22}, 3, gilt},
        {"CHAR04I0.IMG", "Name:", {8, 4, 90, 9}, 3, ink, LabelAlign::Left},
        {"CHAR04I0.IMG", "Again", {263, 147, 39, 22}, 3, gilt},
        {"CHAR04I0.IMG", "OK", {263, 172, 39, 22}, 3, gilt},
        {"PICK00I0.IMG", "Choose from the list", {26, 9, 138, 14}, 3, gilt},
        {"LOAD00I0.IMG", "Load", {126, 5, 68, 11}, 3, gilt},
        {"LOAD00I0.IMG", "Exit", {133, 150, 56, 19}, 3, gilt},
    };
    // The reflexes, quickest on top, on their own screen and on the summary.
    const char* reflexes[5] = {"Very high", "High", "Average", "Low", "Very low"};
    for (int i = 0; i < 5; ++i)
    {
        labels.push_back({"CHAR05I0.IMG", reflexes[i], {127, 148 + 9 * i, 66, 9}, 2, gilt});
        labels.push_back({"CHAR04I0.IMG", reflexes[i], {246, 95 + 9 * i, 66, 9}, 2, gilt});
    }
    // The eight attributes, each at the top of the box whose value the game
    // writes at its foot, on the bonus points screen and on the summary.
    const char* attributes[8] = {"STR", "INT", "WIL", "AGI", "END", "PER", "SPD", "LUC"};
    for (int i = 0; i < 8; ++i)
        for (const char* picture : {"CHAR02I0.IMG", "CHAR04I0.IMG"})
            labels.push_back({picture, attributes[i], {7, 21 + 22 * i, 36, 9}, 2, gilt});
    for (PictureLabel& label : ProvinceLabels())
        labels.push_back(std::move(label));
    return labels;
}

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

std::vector<PictureLabel> ProvinceLabels()
{
    std::vector<PictureLabel> labels;
    for (int i = 0; i < 8; ++i)
    {
        const DemoProvince& p = DemoProvinces()[i];
        labels.push_back({"TMAP00I0.IMG", ProvinceNames[i], {p.x + 3, p.y + 30, 66, 12}, 3, ui::Ink()});
    }
    return labels;
}

const PictureLabelRegistration screenLabels{ScreenLabels()};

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
    }
    WriteImg(folder, "TMAP00I0.IMG", 320, 200, map.pixels);
    WriteImg(folder, "VESSARA2.IMG", 320, 200, picker);
}

void WriteScreens(const fs::path& folder)
{
    // The two choice pictures, each a frame with its two buttons.
    std::vector<uint8_t> classChoice = Framed(183, 142, 90, 91);
    FillRect(classChoice, 183, 8, 41, 167, 43, 92);
    FillRect(classChoice, 183, 8, 100, 167, 34, 93);
    WriteImg(folder, "BUTN01I0.IMG", 183, 142, classChoice);
    std::vector<uint8_t> bioChoice = Framed(183, 167, 95, 96);
    FillRect(bioChoice, 183, 8, 41, 167, 54, 97);
    FillRect(bioChoice, 183, 8, 113, 167, 46, 98);
    WriteImg(folder, "BUTN02I0.IMG", 183, 167, bioChoice);

    // The full screens, each with the areas its controls cover.
    std::vector<uint8_t> biography = Framed(320, 200, 110, 111, 4);
    for (int i = 0; i < 10; ++i)
        FillRect(biography, 320, i % 2 == 0 ? 10 : 159, 71 + 24 * (i / 2), 149, 22, static_cast<uint8_t>(112 + i % 2));
    WriteImg(folder, "BIOG00I0.IMG", 320, 200, biography);
    std::vector<uint8_t> name = Framed(320, 200, 120, 121, 4);
    FillRect(name, 320, 80, 5, 214, 7, 122);
    FillRect(name, 320, 263, 172, 39, 22, 123);
    FillRect(name, 320, 279, 3, 36, 10, 92); // the random name button
    WriteImg(folder, "CHAR00I0.IMG", 320, 200, name);
    std::vector<uint8_t> face = Framed(320, 200, 125, 126, 4);
    FillRect(face, 320, 247, 25, 64, 40, 127);
    FillRect(face, 320, 245, 69, 68, 9, 129);
    FillRect(face, 320, 263, 172, 39, 22, 123);
    WriteImg(folder, "CHAR01I0.IMG", 320, 200, face);
    std::vector<uint8_t> reflexes = Framed(320, 200, 130, 131, 4);
    for (int i = 0; i < 5; ++i)
        FillRect(reflexes, 320, 127, 148 + 9 * i, 66, 9, static_cast<uint8_t>(132 + i % 2));
    FillRect(reflexes, 320, 263, 172, 39, 22, 123);
    WriteImg(folder, "CHAR05I0.IMG", 320, 200, reflexes);
    // The reflexes highlight: five strips of 66 x 9, top VeryHigh.
    std::vector<uint8_t> highlight(66 * 45, 0);
    for (int i = 0; i < 5; ++i)
    {
        FillRect(highlight, 66, 0, 9 * i, 66, 9, static_cast<uint8_t>(140 + 5 * i));
        FillRect(highlight, 66, 2, 9 * i + 2, 62, 5, 0);
    }
    WriteImg(folder, "CHAR05I1.IMG", 66, 45, highlight);

    // The bonus attributes: the eight value columns, Reroll, Save and Load roll, OK.
    std::vector<uint8_t> stats = Framed(320, 200, 135, 136, 4);
    for (int i = 0; i < 8; ++i)
        FillRect(stats, 320, 7, 20 + 22 * i, 36, 20, static_cast<uint8_t>(137 + i % 2));
    FillRect(stats, 320, 263, 147, 39, 22, 123);
    FillRect(stats, 320, 162, 162, 71, 18, 139);
    FillRect(stats, 320, 263, 172, 39, 22, 123);
    WriteImg(folder, "CHAR02I0.IMG", 320, 200, stats);
    // The bonus skills: the three groups' rows and OK.
    std::vector<uint8_t> skills = Framed(320, 200, 145, 146, 4);
    // The skill rows are dark, so that the game's yellow names read on them.
    for (const int top : {32, 81, 130})
        FillRect(skills, 320, 68, top, 106, top == 130 ? 60 : 30, ui::DarkWood());
    FillRect(skills, 320, 263, 172, 39, 22, 123);
    WriteImg(folder, "CHAR03I0.IMG", 320, 200, skills);
    // The summary: the name box, the attribute and skill columns, the
    // reflexes, the face, Restart and OK.
    std::vector<uint8_t> summary = Framed(320, 200, 155, 156, 4);
    FillRect(summary, 320, 100, 5, 214, 7, 122);
    for (int i = 0; i < 8; ++i)
        FillRect(summary, 320, 7, 20 + 22 * i, 36, 20, static_cast<uint8_t>(137 + i % 2));
    for (const int top : {32, 81, 130})
        FillRect(summary, 320, 68, top, 106, top == 130 ? 60 : 30, ui::DarkWood());
    for (int i = 0; i < 5; ++i) // the reflexes, as on their own screen
        FillRect(summary, 320, 246, 95 + 9 * i, 66, 9, static_cast<uint8_t>(132 + i % 2));
    FillRect(summary, 320, 247, 25, 64, 40, 127);
    FillRect(summary, 320, 263, 147, 39, 22, 158);
    FillRect(summary, 320, 263, 172, 39, 22, 123);
    WriteImg(folder, "CHAR04I0.IMG", 320, 200, summary);
    // The list picker (the class list's, and the magic items'): its caption
    // over the list's well, the two arrow buttons and the scroll bar's track.
    DemoCanvas picker = FramedScreen(90, 197, 127);
    picker.EmptySlot(24, 25, 142, 76, 91);
    for (const int top : {10, 108})
    {
        picker.Bevel(179, top, 9, 9, ui::Wood(), ui::Parchment(), ui::DarkWood());
        for (int row = 0; row < 3; ++row) // the arrow, pointing away from the track
        {
            const int y = top == 10 ? top + 3 + row : top + 5 - row;
            picker.Fill(183 - row, y, 1 + 2 * row, 1, ui::DarkWood());
        }
    }
    picker.FramedBox(181, 23, 5, 82, ui::DarkWood(), ui::Wood());
    WriteImg(folder, "PICK00I0.IMG", 197, 127, picker.pixels);

    // The classic saves' screen: six empty slots with the strips their
    // names are written in, Load and Exit.
    DemoCanvas load = FramedScreen(160);
    for (int slot = 0; slot < 6; ++slot)
    {
        const int x = slot < 3 ? 39 : 199;
        const int y = 3 + 65 * (slot % 3);
        load.EmptySlot(x, y, 82, 52, static_cast<uint32_t>(161 + slot));
        load.FramedBox(slot < 3 ? 1 : 162, y + 53, 158, 9, ui::Wood(), ui::DarkWood());
    }
    load.Bevel(126, 5, 68, 11, ui::Wood(), ui::Parchment(), ui::DarkWood());
    load.Bevel(133, 150, 56, 19, ui::Wood(), ui::Parchment(), ui::DarkWood());
    WriteImg(folder, "LOAD00I0.IMG", 320, 200, load.pixels);
    // The class designer: the dagger's track at x 220, red beside the
    // heights the exit refuses (above 78 and below 156).
    std::vector<uint8_t> designer = Framed(320, 200, 150, 151, 4);
    FillRect(designer, 320, 214, 46, 4, 149, 152);
    FillRect(designer, 320, 214, 46, 4, 78 - 46, 153);
    FillRect(designer, 320, 214, 157, 4, 195 - 157, 153);
    FillRect(designer, 320, 249, 74, 66, 94, 154);
    FillRect(designer, 320, 263, 172, 38, 21, 123);
    WriteImg(folder, "CUST00I0.IMG", 320, 200, designer);
    std::vector<uint8_t> dagger(24 * 9, 0);
    FillRect(dagger, 24, 0, 3, 24, 3, 155);
    FillRect(dagger, 24, 0, 1, 6, 7, 156);
    WriteImg(folder, "CUST08I0.IMG", 24, 9, dagger);
    // The advantage list (fourteen rows and the exit) and its add overlay.
    std::vector<uint8_t> advantages = Framed(165, 200, 160, 161, 3);
    FillRect(advantages, 165, 6, 179, 155, 13, 162);
    WriteImg(folder, "CUST01I0.IMG", 165, 200, advantages);
    std::vector<uint8_t> overlay = Framed(160, 30, 163, 164, 2);
    FillRect(overlay, 160, 80, 4, 72, 22, 165);
    WriteImg(folder, "CUST02I0.IMG", 160, 30, overlay);
    // The reputations: five bars' scale of 5 units a point around the zero
    // line at 76, the value row and the exit.
    std::vector<uint8_t> reputations = Framed(170, 186, 170, 171, 2);
    for (int g = 0; g < 5; ++g)
    {
        FillRect(reputations, 170, 3 + 33 * g, 26, 5, 100, 172);
        for (int mark = 26; mark <= 126; mark += 5)
            FillRect(reputations, 170, 9 + 33 * g, mark, mark == 76 ? 6 : 3, 1, 173);
    }
    FillRect(reputations, 170, 129, 165, 33, 14, 174);
    WriteImg(folder, "CUST03I0.IMG", 170, 186, reputations);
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

// Ten faces per race and gender: a head of the race's colour on a
// transparent ground, a different mouth on each.
void WriteFaces(const fs::path& folder)
{
    for (int gender = 0; gender < 2; ++gender)
        for (int race = 0; race < 8; ++race)
        {
            std::vector<fixtures::CifRciFileWriter::Image> faces;
            for (int i = 0; i < 10; ++i)
            {
                fixtures::CifRciFileWriter::Image face;
                face.width = 60;
                face.height = 40;
                face.pixels.assign(60 * 40, 0);
                FillRect(face.pixels, 60, 14, 2, 32, 36, static_cast<uint8_t>(150 + 8 * race + gender));
                FillRect(face.pixels, 60, 20, 12, 5, 4, 1);
                FillRect(face.pixels, 60, 35, 12, 5, 4, 1);
                FillRect(face.pixels, 60, 22 + i, 28, 16 - i, 3, static_cast<uint8_t>(30 + i));
                faces.push_back(std::move(face));
            }
            fixtures::WriteFile(folder / fmt::format("FACE{0}{1}I0.CIF", gender, race),
                                fixtures::CifRciFileWriter::BuildSequence(faces));
        }
}

void BuildCreation(const fs::path& folder)
{
    WriteMap(folder);
    WriteScreens(folder);
    WriteQuestionnaire(folder);
    WriteFaces(folder);
}

DemoStepRegistration creationStep{"character creation", 45, &BuildCreation};

} // namespace

} // namespace km::demo
