// Demo pictures of the rest, book and court windows: the rest choice
// "REST00I0.IMG" (154 x 40, three buttons), the counters "REST01I0.IMG"
// (hours passed) and "REST02I0.IMG" (hours left, 105 x 41 each, with the
// stop button), the book "BOOK00I0.IMG" (320 x 200, its page buttons and
// exit at the foot), the logbook "LGBK00I0.IMG" (320 x 200, its title strip,
// page kind, arrows and exit), the court "CORT01I0.IMG" and the prison "PRIS00I0.IMG"
// (320 x 200), and the classic texts of resting and the trial. Plain shapes
// drawn here; every word is our own.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"
#include "DemoRest.h"

#include "fixtures/text/TextRscWriter.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

const PictureLabelRegistration restLabels{{
    {"REST00I0.IMG", "Rest", {4, 13, 48, 24}, 3, ui::Gilt()},
    {"REST00I0.IMG", "Heal", {53, 13, 48, 24}, 3, ui::Gilt()},
    {"REST00I0.IMG", "Loiter", {102, 13, 48, 24}, 3, ui::Gilt()},
    {"REST01I0.IMG", "hours slept", {22, 10, 80, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"REST01I0.IMG", "Stop", {33, 26, 40, 10}, 2, ui::Gilt()},
    {"REST02I0.IMG", "hours to go", {22, 10, 80, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"REST02I0.IMG", "Stop", {33, 26, 40, 10}, 2, ui::Gilt()},
    {"BOOK00I0.IMG", "<", {181, 188, 14, 8}, 2, ui::Gilt()},
    {"BOOK00I0.IMG", ">", {208, 188, 14, 8}, 2, ui::Gilt()},
    {"BOOK00I0.IMG", "Exit", {277, 187, 32, 10}, 2, ui::Gilt()},
    {"LGBK00I0.IMG", "Next page", {32, 187, 68, 10}, 2, ui::Gilt()},
    {"LGBK00I0.IMG", "<", {181, 188, 14, 8}, 2, ui::Gilt()},
    {"LGBK00I0.IMG", ">", {208, 188, 14, 8}, 2, ui::Gilt()},
    {"LGBK00I0.IMG", "Exit", {278, 187, 30, 9}, 2, ui::Gilt()},
    {"CORT01I0.IMG", "Hall of Justice", {100, 8, 120, 12}, 3, ui::Gilt()},
    {"PRIS00I0.IMG", "The Cells", {110, 8, 100, 12}, 3, ui::Gilt()},
}};

// A timber panel with a sunk field for each control.
DemoCanvas RestChoice()
{
    DemoCanvas canvas(154, 40, ui::Wood());
    canvas.Outline(0, 0, 154, 40, ui::DarkWood());
    for (const int x : {4, 53, 102})
        canvas.Bevel(x, 13, 48, 24, ui::DarkWood(), ui::Wood(), ui::DarkWood());
    return canvas;
}

DemoCanvas Counter()
{
    DemoCanvas canvas(105, 41, ui::Wood());
    canvas.Outline(0, 0, 105, 41, ui::DarkWood());
    canvas.Fill(4, 10, 16, 8, ui::DarkWood()); // where the game writes the hours
    canvas.Bevel(33, 26, 40, 10, ui::DarkWood(), ui::Wood(), ui::DarkWood());
    return canvas;
}

DemoCanvas Book()
{
    DemoCanvas canvas = FramedScreen(99);
    canvas.Fill(6, 184, 308, 16, ui::Wood());
    for (const int x : {181, 208})
        canvas.Fill(x, 188, 14, 8, ui::DarkWood());
    canvas.Fill(277, 187, 32, 10, ui::DarkWood());
    return canvas;
}

// The logbook of the journal and the history: a page with a title strip
// and the leafing buttons at its foot (the arrows' fields cover both
// windows' buttons).
DemoCanvas Logbook()
{
    DemoCanvas canvas = FramedScreen(101);
    canvas.Fill(30, 22, 238, 16, ui::Wood());
    canvas.Fill(6, 184, 308, 16, ui::Wood());
    canvas.Fill(32, 187, 68, 10, ui::DarkWood());
    for (const int x : {181, 208})
        canvas.Fill(x, 188, 14, 8, ui::DarkWood());
    canvas.Fill(277, 187, 32, 10, ui::DarkWood());
    return canvas;
}

DemoCanvas Hall(uint32_t seed, bool bars)
{
    DemoCanvas canvas = FramedScreen(seed);
    canvas.Fill(90, 6, 140, 16, ui::Wood());
    canvas.Fill(98, 7, 124, 14, ui::DarkWood());
    if (bars)
        for (int x = 40; x < 290; x += 20)
            canvas.Fill(x, 30, 3, 120, ui::DarkWood());
    else
        canvas.FramedBox(120, 40, 80, 60, ui::Wood(), ui::DarkWood()); // the bench
    return canvas;
}

void BuildRestPictures(const fs::path& folder)
{
    DemoCanvas choice = RestChoice();
    WriteImgPicture(folder, "REST00I0.IMG", choice);
    DemoCanvas passed = Counter();
    WriteImgPicture(folder, "REST01I0.IMG", passed);
    DemoCanvas left = Counter();
    WriteImgPicture(folder, "REST02I0.IMG", left);
    DemoCanvas book = Book();
    WriteImgPicture(folder, "BOOK00I0.IMG", book);
    DemoCanvas logbook = Logbook();
    WriteImgPicture(folder, "LGBK00I0.IMG", logbook);
    DemoCanvas court = Hall(131, false);
    WriteImgPicture(folder, "CORT01I0.IMG", court);
    // The prison carries its own palette, as the game reads it.
    DemoCanvas prison = Hall(137, true);
    WriteFullScreenPicture(folder, "PRIS00I0.IMG", prison);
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

void AddRestTexts(fixtures::TextRscWriter& text)
{
    text.Record(17, Line("Sleeping in the streets is not allowed.\nThe watch has been called."));
    text.Record(26, Line("You cannot rest more than 99 hours."));
    text.Record(349, Line("You have waited long enough."));
    text.Record(350, Line("You are rested and whole again."));
    text.Record(353, Line("You wake from your rest."));
    text.Record(8050, Line("You stand before the court.\nThe law asks %pen.\nHow do you plead?"));
    text.Record(8055, Line("The court finds you guilty.\nYou will pay %gtp gold\nand serve %dip days."));
    text.Record(8060, Line("The court sends you to the gallows."));
    text.Record(8062, Line("The court believes you.\nYou are free to go."));
    text.Record(8063, Line("You are banished from this land."));
    text.Record(8064, Line("How will you sway the court?"));
}

static DemoStepRegistration registration{"rest, book and court pictures", 14, &BuildRestPictures};

} // namespace km::demo
