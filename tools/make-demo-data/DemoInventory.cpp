// Demo inventory: the screen and its lit twin, the information panel's
// backing, the item list arrows, the paper doll's backgrounds and every
// race's bodies (offsets inside the doll), and the texts it shows. The
// windows' pictures are parchment and timber with gilt words, as the
// message boxes; all wording is our own.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoInventory.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/text/TextRscWriter.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace km::demo {

namespace fs = std::filesystem;
using fixtures::ImgFileWriter;

namespace {

struct Box
{
    int x, y, w, h;
};

// The screen's buttons: four tabs, wagon, info, equip, remove, use, gold, exit.
constexpr std::array<Box, 11> buttons{{{0, 0, 92, 10},
                                       {93, 0, 69, 10},
                                       {163, 0, 91, 10},
                                       {255, 0, 65, 10},
                                       {226, 14, 31, 14},
                                       {226, 36, 31, 14},
                                       {226, 58, 31, 14},
                                       {226, 80, 31, 14},
                                       {226, 103, 31, 14},
                                       {226, 126, 31, 14},
                                       {222, 178, 39, 22}}};

// The buttons' words, in the order of `buttons`.
constexpr std::array<const char*, 11> buttonWords{"Weapons, armour", "Magic items", "Clothes, other", "Ingredients",
                                                  "Wagon", "Info", "Equip", "Drop", "Use", "Gold", "Exit"};

std::vector<PictureLabel> ScreenLabels()
{
    std::vector<PictureLabel> labels;
    for (const char* picture : {"INVE00I0.IMG", "INVE01I0.IMG"})
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            const Box& b = buttons[i];
            labels.push_back({picture, buttonWords[i], {b.x + 1, b.y + 1, b.w - 2, b.h - 2}, i < 4 ? 2 : 3, ui::Gilt()});
        }
    return labels;
}
const PictureLabelRegistration screenLabels{ScreenLabels()};

void Fill(std::vector<uint8_t>& pixels, int width, const Box& box, uint8_t value)
{
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            pixels[static_cast<size_t>(y) * width + x] = value;
}

void WriteImg(const fs::path& file, int width, int height, std::vector<uint8_t> pixels, int xOffset = 0,
              int yOffset = 0)
{
    ImgFileWriter img;
    img.xOffset = static_cast<int16_t>(xOffset);
    img.yOffset = static_cast<int16_t>(yOffset);
    img.width = static_cast<int16_t>(width);
    img.height = static_cast<int16_t>(height);
    StampLabels(file.filename().string(), pixels, width, height);
    img.pixels = std::move(pixels);
    fixtures::WriteFile(file, img.Build());
}

// The screen: parchment with the doll's well, the two target icons' and
// lists' wells, the item's information cutout, and each button in timber
// (lit in the twin). The tabs reach the top row, so no frame.
std::vector<uint8_t> Screen(bool lit)
{
    DemoCanvas screen(320, 200, ui::Parchment());
    screen.Speckle(0, 0, 320, 200, ui::ParchmentSpeck(), 9, lit ? 651 : 650);
    screen.Well(49, 13, 110, 184);
    for (const Box& well : {Box{165, 12, 55, 34}, Box{263, 12, 55, 34}, Box{163, 48, 59, 152}, Box{261, 48, 59, 152},
                            Box{223, 145, 37, 32}})
        screen.Well(well.x, well.y, well.w, well.h);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const Box& b = buttons[i];
        screen.WoodButton(b.x, b.y, b.w, b.h, static_cast<uint32_t>(660 + i));
        if (lit)
            screen.Fill(b.x + 1, b.y + 1, b.w - 2, b.h - 2, ui::LitWood());
    }
    return screen.pixels;
}

// Nine rows of arrows: up at the top, down at the bottom, a dark bar between.
std::vector<uint8_t> Arrows(uint8_t colour)
{
    DemoCanvas arrows(9, 152, ui::DarkWood());
    for (int row = 0; row < 5; ++row)
    {
        arrows.Fill(4 - row, 5 + row, 1 + 2 * row, 1, colour);
        arrows.Fill(4 - row, 146 - row, 1 + 2 * row, 1, colour);
    }
    return arrows.pixels;
}

void BuildInventory(const fs::path& folder)
{
    WriteImg(folder / "INVE00I0.IMG", 320, 200, Screen(false));
    WriteImg(folder / "INVE01I0.IMG", 320, 200, Screen(true));
    // Red arrows mean no more to scroll, green ones more.
    WriteImg(folder / "INVE07I0.IMG", 9, 152, Arrows(DemoColour(255, 32, 0)));
    WriteImg(folder / "INVE06I0.IMG", 9, 152, Arrows(DemoColour(60, 220, 0)));
    DemoCanvas info = FramedScreen(652);
    info.Well(196, 68, 50, 37);
    WriteImg(folder / "ITEM00I0.IMG", 320, 200, info.pixels);

    // The doll's backgrounds, 125 x 198: dark timber, grained differently
    // for each region.
    for (int n = 0; n <= 8; ++n)
    {
        DemoCanvas background(125, 198, ui::DarkWood());
        background.Speckle(0, 0, 125, 198, ui::Wood(), 5, static_cast<uint32_t>(670 + n));
        WriteImg(folder / fmt::format("SCBG0{0}I0.IMG", n), 125, 198, background.pixels);
    }
    // Bodies of each race and sex: unclothed (I0) and clothed (I1), placed
    // on the classic screen inside the doll (which starts at 200, 8).
    for (int sex = 0; sex < 2; ++sex)
        for (int race = 0; race < 8; ++race)
            for (int clothed = 0; clothed < 2; ++clothed)
            {
                const int width = 40;
                const int height = 150;
                std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
                // A trunk and legs; the clothed twin is a shade darker.
                const uint8_t skin = static_cast<uint8_t>(clothed ? 90 + race : 100 + race);
                Fill(pixels, width, {8, 0, 24, 70}, skin);
                Fill(pixels, width, {8, 70, 10, 80}, skin);
                Fill(pixels, width, {22, 70, 10, 80}, skin);
                WriteImg(folder / fmt::format("BODY{0}{1}I{2}.IMG", sex, race, clothed), width, height, pixels,
                         235, 40);
            }
}

std::vector<uint8_t> Line(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (const char c : text)
        bytes.push_back(c == '\n' ? uint8_t{0x00} : static_cast<uint8_t>(c));
    bytes.push_back(0xFE);
    return bytes;
}

// A frame of an item slot's size, clear (index 0) but for dots that move
// with the frame.
std::vector<uint8_t> Sparkle(int frame, uint8_t colour)
{
    constexpr int width = 50;
    constexpr int height = 38;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
    for (int dot = 0; dot < 4; ++dot)
        Fill(pixels, width, {4 + dot * 12 + frame * 2, 4 + ((dot + frame) % 4) * 9, 3, 3}, colour);
    return pixels;
}

} // namespace

std::vector<fixtures::TextureRecordLayout> InventoryAnimations()
{
    std::vector<fixtures::TextureRecordLayout> records;
    for (const uint8_t colour : {uint8_t{200}, uint8_t{180}})
    {
        fixtures::TextureRecordLayout record;
        record.form = fixtures::TextureRecordLayout::Form::SparseFrames;
        record.compression = 0;
        record.width = 50;
        record.height = 38;
        for (int frame = 0; frame < InventoryAnimationFrames; ++frame)
            record.frames.push_back(Sparkle(frame, colour));
        records.push_back(std::move(record));
    }
    return records;
}

void AddInventoryTexts(fixtures::TextRscWriter& text)
{
    text.Record(12, Line("You know no spells yet."));
    text.Record(25, Line("How much gold do you drop?"));
    text.Record(29, Line("The %it is broken."));
    text.Record(499, Line("The map shows a place\nyou have not seen."));
    text.Record(1016, Line("It holds powers of its own."));
    text.Record(1068, Line("Your calling forbids you\nto use this."));
}

static DemoStepRegistration registration{"inventory pictures", 13, &BuildInventory};

} // namespace km::demo
