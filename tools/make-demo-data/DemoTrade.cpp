// Demo shop and character sheet pictures: the five trade button columns
// (39 x 190), the cost strip (111 x 9), the character sheet (320 x 200),
// and the texts they show. Parchment and timber with gilt words, as the
// message boxes; all wording is our own.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"
#include "DemoTrade.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/text/TextRscWriter.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

namespace fs = std::filesystem;
using fixtures::ImgFileWriter;

namespace {

struct Box
{
    int x, y, w, h;
};

void WriteImg(const fs::path& file, int width, int height, std::vector<uint8_t> pixels)
{
    ImgFileWriter img;
    img.width = static_cast<int16_t>(width);
    img.height = static_cast<int16_t>(height);
    StampLabels(file.filename().string(), pixels, width, height);
    img.pixels = std::move(pixels);
    fixtures::WriteFile(file, img.Build());
}

// The trade buttons inside their column: wagon, info, select, steal, the
// mode's action and clear.
constexpr std::array<Box, 6> tradeButtons{
    {{4, 4, 31, 14}, {4, 26, 31, 14}, {4, 48, 31, 14}, {4, 102, 31, 14}, {4, 124, 31, 14}, {4, 146, 31, 14}}};

// Each column's words: the five shared buttons and its mode's action.
std::vector<PictureLabel> TradeLabels()
{
    struct Column
    {
        const char* picture;
        const char* action;
    };
    const Column columns[] = {{"INVE08I0.IMG", "Buy"}, {"INVE10I0.IMG", "Sell"}, {"INVE11I0.IMG", "Sell"},
                              {"INVE12I0.IMG", "Fix"}, {"INVE14I0.IMG", "Study"}};
    const char* words[6] = {"Wagon", "Info", "Pick", "Steal", nullptr, "Clear"};
    std::vector<PictureLabel> labels;
    for (const Column& column : columns)
        for (size_t i = 0; i < tradeButtons.size(); ++i)
        {
            const Box& b = tradeButtons[i];
            labels.push_back({column.picture, words[i] ? words[i] : column.action, {b.x + 1, b.y + 1, b.w - 2, b.h - 2},
                              3, ui::Gilt()});
        }
    return labels;
}
const PictureLabelRegistration tradeLabels{TradeLabels()};

// The character sheet's captions (left of the values the game writes) and
// its buttons.
std::vector<PictureLabel> SheetLabels()
{
    const uint8_t ink = ui::Gilt();
    std::vector<PictureLabel> labels = {
        {"INFO00I0.IMG", "Name:", {5, 4, 35, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Race:", {5, 14, 35, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Class:", {5, 24, 40, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Level:", {5, 34, 39, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Gold:", {5, 44, 33, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Fatigue:", {5, 54, 51, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Health:", {5, 64, 46, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Encumbrance:", {5, 74, 84, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Inventory", {3, 151, 65, 12}, 3, ink},
        {"INFO00I0.IMG", "Spellbook", {69, 151, 65, 12}, 3, ink},
        {"INFO00I0.IMG", "Logbook", {3, 165, 65, 12}, 3, ink},
        {"INFO00I0.IMG", "History", {69, 165, 65, 12}, 3, ink},
        {"INFO00I0.IMG", "Exit", {50, 179, 39, 19}, 3, ink},
        {"INFO00I0.IMG", "Skills:", {11, 96, 115, 8}, 2, ink, LabelAlign::Left},
        {"INFO00I0.IMG", "Primary", {11, 106, 115, 8}, 2, ink},
        {"INFO00I0.IMG", "Major", {11, 116, 115, 8}, 2, ink},
        {"INFO00I0.IMG", "Minor", {11, 126, 115, 8}, 2, ink},
        {"INFO00I0.IMG", "Other", {11, 136, 115, 8}, 2, ink},
    };
    // The eight attributes, each above the value the game writes.
    const char* attributes[8] = {"STR", "INT", "WIL", "AGI", "END", "PER", "SPD", "LUC"};
    for (int i = 0; i < 8; ++i)
        labels.push_back({"INFO00I0.IMG", attributes[i], {141, 7 + 24 * i, 28, 9}, 2, ink});
    return labels;
}
const PictureLabelRegistration sheetLabels{SheetLabels()};

// A column of timber buttons on dark wood; lit in the twin that shows the
// mode chosen.
std::vector<uint8_t> ButtonColumn(uint32_t seed, bool lit = false)
{
    DemoCanvas column(39, 190, ui::DarkWood());
    column.Outline(0, 0, 39, 190, ui::Wood());
    for (const Box& box : tradeButtons)
    {
        column.WoodButton(box.x, box.y, box.w, box.h, seed++);
        if (lit)
            column.Fill(box.x + 1, box.y + 1, box.w - 2, box.h - 2, ui::LitWood());
    }
    return column.pixels;
}

// The character sheet: the text fields in a well on the left, the
// attribute boxes (the name above the value the game writes), the skills'
// well, the buttons at the bottom left and the doll's well on the right.
std::vector<uint8_t> CharacterSheet()
{
    DemoCanvas sheet = FramedScreen(680, 320, 200, 3);
    sheet.Well(3, 2, 134, 82);
    for (int i = 0; i < 8; ++i)
    {
        sheet.WoodButton(141, 6 + 24 * i, 28, 20, static_cast<uint32_t>(681 + i));
        sheet.Fill(142, 16 + 24 * i, 26, 9, ui::DarkWood());
    }
    sheet.Well(9, 94, 119, 52);
    uint32_t seed = 690;
    for (const Box& box : std::array<Box, 5>{
             {{3, 151, 65, 12}, {69, 151, 65, 12}, {3, 165, 65, 12}, {69, 165, 65, 12}, {50, 179, 39, 19}}})
        sheet.WoodButton(box.x, box.y, box.w, box.h, seed++);
    sheet.Well(199, 7, 112, 186);
    return sheet.pixels;
}

void BuildTrade(const fs::path& folder)
{
    // Buy, sell, the lit twin, repair and identify columns.
    WriteImg(folder / "INVE08I0.IMG", 39, 190, ButtonColumn(700));
    WriteImg(folder / "INVE10I0.IMG", 39, 190, ButtonColumn(710));
    WriteImg(folder / "INVE11I0.IMG", 39, 190, ButtonColumn(710, true));
    WriteImg(folder / "INVE12I0.IMG", 39, 190, ButtonColumn(720));
    WriteImg(folder / "INVE14I0.IMG", 39, 190, ButtonColumn(730));
    // The cost strip: the two fields the shop writes its sums in.
    DemoCanvas strip(111, 9, ui::Wood());
    strip.Fill(26, 1, 30, 7, ui::DarkWood());
    strip.Fill(66, 1, 40, 7, ui::DarkWood());
    WriteImg(folder / "SHOP00I0.IMG", 111, 9, strip.pixels);
    WriteImg(folder / "INFO00I0.IMG", 320, 200, CharacterSheet());
    // The logbook page that the history shares with the quest journal is drawn with the journal's pictures.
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

void AddTradeTexts(fixtures::TextRscWriter& text)
{
    text.Record(19, Line("You belong to no guild."));
}

static DemoStepRegistration registration{"trade and character sheet pictures", 13, &BuildTrade};

} // namespace km::demo
