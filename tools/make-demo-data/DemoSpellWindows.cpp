// Demo pictures of the spell windows: the 69 spell icons "ICON00I0.IMG"
// (320 x 64, 20 icons of 16 x 16 a row), the target and element icons
// "MASK04I0.IMG" and their lit twins for the spell maker's buttons
// "MASK01I0.IMG" (40 x 80 each: five targets of 24 x 16 on the left, five
// elements of 16 x 16 on the right), the spellbook "SPBK00I0.IMG" and its
// shop "SPBK01I0.IMG" (259 x 164), the spell maker "INFO01I0.IMG" and the
// effect editor "MASK05I0.IMG" (320 x 200, palette index 12 see-through),
// and the classic texts of the spell maker. Parchment and timber with gilt
// words, as the message boxes; every word is our own.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"
#include "DemoSpellWindows.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/text/TextRscWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

constexpr uint8_t SeeThrough = 12; // the spell maker and the effect editor show the scene through it
constexpr uint8_t IconFrame = 3;
constexpr uint8_t IconMark = 1;

const PictureLabelRegistration spellLabels{std::vector<PictureLabel>{
    {"SPBK00I0.IMG", "Delete", {3, 152, 38, 9}, 2, ui::Gilt()},
    {"SPBK00I0.IMG", "Up", {48, 152, 38, 9}, 2, ui::Gilt()},
    {"SPBK00I0.IMG", "Sort", {90, 152, 38, 9}, 2, ui::Gilt()},
    {"SPBK00I0.IMG", "Down", {132, 152, 38, 9}, 2, ui::Gilt()},
    {"SPBK00I0.IMG", "Exit", {216, 149, 43, 15}, 2, ui::Gilt()},
    {"SPBK01I0.IMG", "Buy", {3, 152, 38, 9}, 2, ui::Gilt()},
    {"SPBK01I0.IMG", "Exit", {216, 149, 43, 15}, 2, ui::Gilt()},
    {"INFO01I0.IMG", "Add", {244, 114, 28, 28}, 2, ui::Gilt()},
    {"INFO01I0.IMG", "Buy", {244, 147, 24, 16}, 2, ui::Gilt()},
    {"INFO01I0.IMG", "New", {244, 163, 24, 16}, 2, ui::Gilt()},
    {"INFO01I0.IMG", "Exit", {244, 179, 24, 16}, 2, ui::Gilt()},
    {"INFO01I0.IMG", "Magicka", {2, 148, 40, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"INFO01I0.IMG", "Gold", {2, 157, 36, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"INFO01I0.IMG", "Price", {2, 166, 56, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"INFO01I0.IMG", "Points", {2, 175, 67, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"INFO01I0.IMG", "Name", {2, 184, 56, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"MASK05I0.IMG", "Duration", {4, 94, 58, 16}, 2, ui::Gilt(), LabelAlign::Left},
    {"MASK05I0.IMG", "Chance", {4, 114, 58, 16}, 2, ui::Gilt(), LabelAlign::Left},
    {"MASK05I0.IMG", "Size", {4, 134, 58, 16}, 2, ui::Gilt(), LabelAlign::Left},
    {"MASK05I0.IMG", "Done", {281, 94, 24, 16}, 2, ui::Gilt()},
}};

// Each icon a framed square of its own colour with one of four marks.
DemoCanvas SpellIcons()
{
    DemoCanvas canvas(320, 64, 0);
    for (int i = 0; i < 69; ++i)
    {
        const int x = (i % 20) * 16, y = (i / 20) * 16;
        const auto colour = static_cast<uint8_t>(64 + (i * 7) % 120);
        canvas.Fill(x + 1, y + 1, 14, 14, colour);
        canvas.Outline(x, y, 16, 16, IconFrame);
        switch (i % 4)
        {
        case 0: canvas.Fill(x + 7, y + 3, 2, 10, IconMark); canvas.Fill(x + 3, y + 7, 10, 2, IconMark); break;
        case 1: canvas.Fill(x + 4, y + 4, 8, 8, IconMark); break;
        case 2: canvas.Fill(x + 3, y + 7, 10, 2, IconMark); break;
        default: canvas.Fill(x + 7, y + 3, 2, 10, IconMark); break;
        }
    }
    return canvas;
}

// Five targets (a dot for the caster, a hand's bar, an arrow's line, a ring
// and a ring far off) and five elements, each in its own colour: timber
// buttons, lit when chosen.
DemoCanvas TargetsAndElements(bool lit)
{
    DemoCanvas canvas(40, 80, lit ? ui::LitWood() : ui::Wood());
    const uint8_t rim = lit ? ui::Gilt() : ui::DarkWood();
    for (int k = 0; k < 5; ++k)
    {
        const int y = 16 * k;
        canvas.Outline(0, y, 24, 16, rim);
        canvas.Fill(4 + 3 * k, y + 6, 4, 4, ui::Gilt());
        canvas.Outline(24, y, 16, 16, rim);
        const uint8_t element[] = {116, 72, 120, 140, 200};
        canvas.Fill(28, y + 4, 8, 8, element[k]);
    }
    return canvas;
}

// The spellbook: the list's well and its scroll bar, the small buttons at
// the foot (as tall as their words, so their faces reach past them), the
// three effects' wells and the exit.
DemoCanvas Spellbook(bool shop)
{
    DemoCanvas canvas = FramedScreen(shop ? 621 : 620, 259, 164, 3);
    canvas.Well(4, 12, 112, 132);
    canvas.Fill(122, 28, 7, 103, ui::DarkWood());
    canvas.WoodButton(121, 11, 9, 16, 622);
    canvas.WoodButton(121, 132, 9, 16, 623);
    canvas.WoodButton(3, 150, 38, 13, 624);
    if (!shop)
        for (const int x : {48, 90, 132})
            canvas.WoodButton(x, 150, 38, 13, static_cast<uint32_t>(625 + x));
    canvas.WoodButton(216, 149, 43, 15, 626);
    for (const int y : {40, 78, 116})
        canvas.Well(138, y, 118, 28);
    return canvas;
}

// A parchment area of a see-through screen, in a dark rim.
void Sheet(DemoCanvas& canvas, int x, int y, int w, int h, uint32_t seed)
{
    canvas.Fill(x, y, w, h, ui::Parchment());
    canvas.Speckle(x, y, w, h, ui::ParchmentSpeck(), 9, seed);
    canvas.Outline(x, y, w, h, ui::DarkWood());
}

DemoCanvas SpellMaker()
{
    DemoCanvas canvas(320, 200, SeeThrough);
    Sheet(canvas, 0, 0, 320, 20, 630);
    for (const int y : {30, 62, 94})
        canvas.Well(44, y - 1, 232, 11); // the three effect slots
    canvas.WoodButton(244, 114, 28, 28, 631);
    for (const int y : {147, 163, 179})
        canvas.WoodButton(244, y, 24, 16, static_cast<uint32_t>(632 + y));
    canvas.WoodButton(275, 80, 9, 16, 633);
    canvas.WoodButton(275, 96, 9, 16, 634);
    canvas.Outline(287, 93, 18, 18, ui::DarkWood());
    for (int k = 0; k < 5; ++k)
    {
        canvas.Outline(275, 114 + 16 * k, 24, 16, ui::DarkWood());
        canvas.Outline(299, 114 + 16 * k, 16, 16, ui::DarkWood());
    }
    Sheet(canvas, 0, 146, 240, 54, 635);
    return canvas;
}

DemoCanvas EffectEditor()
{
    DemoCanvas canvas(320, 200, SeeThrough);
    Sheet(canvas, 0, 90, 320, 64, 640);
    for (const int y : {94, 114, 134})
        for (const int x : {64, 104, 144, 160, 184, 235})
            if (y == 134 || (x != 144 && x != 184 && x != 235))
                canvas.Outline(x - 1, y - 1, 26, 18, ui::DarkWood());
    canvas.WoodButton(281, 94, 24, 16, 641);
    canvas.Well(270, 116, 40, 12); // the cost
    return canvas;
}

void BuildSpellWindows(const fs::path& folder)
{
    DemoCanvas icons = SpellIcons();
    WriteImgPicture(folder, "ICON00I0.IMG", icons);
    DemoCanvas targets = TargetsAndElements(false);
    WriteImgPicture(folder, "MASK04I0.IMG", targets);
    DemoCanvas lit = TargetsAndElements(true);
    WriteImgPicture(folder, "MASK01I0.IMG", lit);
    DemoCanvas book = Spellbook(false);
    WriteImgPicture(folder, "SPBK00I0.IMG", book);
    DemoCanvas shop = Spellbook(true);
    WriteImgPicture(folder, "SPBK01I0.IMG", shop);
    DemoCanvas maker = SpellMaker();
    WriteImgPicture(folder, "INFO01I0.IMG", maker);
    DemoCanvas editor = EffectEditor();
    WriteImgPicture(folder, "MASK05I0.IMG", editor);
}

std::vector<uint8_t> Line(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (const char c : text)
        bytes.push_back(c == '\n' ? uint8_t{0x00} : static_cast<uint8_t>(c));
    bytes.push_back(0xFE);
    return bytes;
}

} // namespace

void AddSpellWindowTexts(fixtures::TextRscWriter& text)
{
    text.Record(1702, Line("You have too little gold for this spell."));
    text.Record(1703, Line("You carry no spellbook to write it in."));
    text.Record(1704, Line("Give the spell a name first."));
    text.Record(1705, Line("The spell is written into your book."));
    text.Record(1707, Line("A spell holds three effects at most."));
    text.Record(1708, Line("Change this effect, or strike it out?"));
    // The effects' own descriptions, in our words: the spellbook's
    // (1200-1309, read with the spell's settings) and the spell maker's
    // (1500-1609).
    for (uint16_t id = 1200; id <= 1309; ++id)
        text.Record(id, Line("Lasts %bdr rounds, %adr more per %cld levels.\n"
                             "Takes hold %bch times in a hundred, %ach more per %clc levels."));
    for (uint16_t id = 1500; id <= 1609; ++id)
        text.Record(id, Line("Choose how long this effect lasts,\nhow surely it takes hold and how strong it is."));
}

static DemoStepRegistration registration{"spell window pictures", 14, &BuildSpellWindows};

} // namespace km::demo
