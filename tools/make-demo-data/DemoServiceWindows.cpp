// Demo pictures of the service windows: the counter popups of the tavern
// "TVRN00I0.IMG" (130 x 44), the repair shop "REPR01I0.IMG" (130 x 51),
// the shop and bank "GNRC01I0.IMG" (130 x 42) and the guilds
// "GILD00I0.IMG" with its join row and "GILD01I0.IMG" without it
// (130 x 51), the witches' coven "DAED00I0.IMG" (130 x 51); the item
// maker's lit tabs "ITEM01I0.IMG" (81 x 36) and the potion maker "MASK00I0.IMG" (320 x 200, palette index 12 see-through);
// and the texts these windows show. Plain shapes drawn here; every word is
// our own.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoServiceWindows.h"

#include "fixtures/text/TextRscWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

constexpr uint8_t Page = 196;   // parchment
constexpr uint8_t Frame = 3;    // yellow
constexpr uint8_t Box = 8;      // dark brown
constexpr uint8_t Lit = 62;     // the chosen tab
constexpr uint8_t Ink = 1;
constexpr uint8_t SeeThrough = 12;

const PictureLabelRegistration serviceLabels{{
    {"TVRN00I0.IMG", "Rent a room", {5, 4, 120, 8}, 2, Ink},
    {"TVRN00I0.IMG", "Talk", {5, 13, 120, 8}, 2, Ink},
    {"TVRN00I0.IMG", "Food and drink", {5, 22, 120, 8}, 2, Ink},
    {"TVRN00I0.IMG", "Exit", {5, 31, 120, 8}, 2, Ink},
    {"REPR01I0.IMG", "Repair", {5, 4, 120, 8}, 2, Ink},
    {"REPR01I0.IMG", "Talk", {5, 13, 120, 8}, 2, Ink},
    {"REPR01I0.IMG", "Sell", {5, 22, 120, 8}, 2, Ink},
    {"REPR01I0.IMG", "Exit", {44, 33, 43, 15}, 2, Ink},
    {"GNRC01I0.IMG", "Talk", {5, 4, 120, 8}, 2, Ink},
    {"GNRC01I0.IMG", "Exit", {44, 24, 43, 15}, 2, Ink},
    {"GILD00I0.IMG", "Join", {5, 4, 120, 8}, 2, Ink},
    {"GILD00I0.IMG", "Talk", {5, 13, 120, 8}, 2, Ink},
    {"GILD00I0.IMG", "Exit", {44, 33, 43, 15}, 2, Ink},
    {"GILD01I0.IMG", "Talk", {5, 13, 120, 8}, 2, Ink},
    {"GILD01I0.IMG", "Exit", {44, 33, 43, 15}, 2, Ink},
    {"DAED00I0.IMG", "Talk", {5, 4, 120, 8}, 2, Ink},
    {"DAED00I0.IMG", "Summon", {5, 13, 120, 8}, 2, Ink},
    {"DAED00I0.IMG", "Quest", {5, 22, 120, 8}, 2, Ink},
    {"DAED00I0.IMG", "Exit", {44, 33, 43, 15}, 2, Ink},
    {"ITEM01I0.IMG", "Weapons", {0, 0, 81, 9}, 2, Ink},
    {"ITEM01I0.IMG", "Magic items", {0, 9, 81, 9}, 2, Ink},
    {"ITEM01I0.IMG", "Clothing", {0, 18, 81, 9}, 2, Ink},
    {"ITEM01I0.IMG", "Ingredients", {0, 27, 81, 9}, 2, Ink},
    {"MASK00I0.IMG", "Brews", {169, 26, 36, 16}, 2, Ink},
    {"MASK00I0.IMG", "Mix", {169, 42, 36, 16}, 2, Ink},
    {"MASK00I0.IMG", "Exit", {290, 178, 24, 16}, 2, Ink},
    {"MASK00I0.IMG", "Gold", {205, 183, 30, 9}, 2, Frame},
}};

// A counter popup: a parchment panel with one framed row per button; the
// service row of the shop and guild popups stays blank for the game's label.
DemoCanvas CounterPopup(int height, int rows, bool exitBelow)
{
    DemoCanvas canvas(130, height, Page);
    canvas.Outline(0, 0, 130, height, Frame);
    for (int row = 0; row < rows; ++row)
        canvas.Outline(4, 4 + 9 * row, 122, 9, Box);
    if (exitBelow)
        canvas.FramedBox(44, 4 + 9 * rows + 1, 43, 15, Box, Frame);
    return canvas;
}

DemoCanvas LitTabs()
{
    DemoCanvas canvas(81, 36, Lit);
    for (int tab = 0; tab < 4; ++tab)
        canvas.Outline(0, 9 * tab, 81, 9, Frame);
    return canvas;
}

DemoCanvas PotionMaker()
{
    DemoCanvas canvas(320, 200, SeeThrough);
    canvas.FramedBox(5, 30, 151, 142, Page, Frame); // the ingredients
    canvas.FramedBox(221, 30, 84, 142, Page, Frame); // the cauldron
    for (const int y : {26, 42})
        canvas.FramedBox(169, y, 36, 16, Box, Frame);
    canvas.FramedBox(290, 178, 24, 16, Box, Frame);
    canvas.Fill(30, 182, 120, 12, Box); // the recipe's name
    return canvas;
}

void BuildServiceWindows(const fs::path& folder)
{
    DemoCanvas tavern = CounterPopup(44, 4, false);
    WriteImgPicture(folder, "TVRN00I0.IMG", tavern);
    DemoCanvas repair = CounterPopup(51, 3, true);
    WriteImgPicture(folder, "REPR01I0.IMG", repair);
    DemoCanvas shop = CounterPopup(42, 2, true);
    WriteImgPicture(folder, "GNRC01I0.IMG", shop);
    DemoCanvas guild = CounterPopup(51, 3, true);
    WriteImgPicture(folder, "GILD00I0.IMG", guild);
    DemoCanvas member = CounterPopup(51, 3, true);
    member.Fill(4, 4, 122, 9, Page); // no join row
    WriteImgPicture(folder, "GILD01I0.IMG", member);
    DemoCanvas coven = CounterPopup(51, 3, true);
    WriteImgPicture(folder, "DAED00I0.IMG", coven);
    DemoCanvas tabs = LitTabs();
    WriteImgPicture(folder, "ITEM01I0.IMG", tabs);
    DemoCanvas potions = PotionMaker();
    WriteImgPicture(folder, "MASK00I0.IMG", potions);
}

// Centred text, '\n' a new line and '|' between variants.
std::vector<uint8_t> Record(std::string_view text)
{
    std::vector<uint8_t> bytes{0xFD};
    for (const char c : text)
    {
        if (c == '\n')
            bytes.push_back(0x00);
        else if (c == '|')
            bytes.insert(bytes.end(), {0xFF, 0xFD});
        else
            bytes.push_back(static_cast<uint8_t>(c));
    }
    bytes.push_back(0xFE);
    return bytes;
}

} // namespace

void AddServiceWindowTexts(fixtures::TextRscWriter& text)
{
    text.Record(8, Record("Training costs a day's study\nand a purse of gold. Shall we begin?"));
    text.Record(4022, Record("You already know more of that\nthan we can teach.|We have nothing left to teach you there."));
    text.Record(4023, Record("Rest first. You trained\nonly a short while ago.|Come back later; your head is still full."));
    text.Record(5221, Record("You feel your skill grow."));
    text.Record(30, Record("You carry no disease."));
    text.Record(34, Record("You carry no ingredients to brew with."));
    text.Record(402, Record("So, you found me. Speak quietly.|You have sharp eyes. What do you want?"));
    text.Record(403, Record("Your strength has been drained.\nShall we restore it?"));
    text.Record(465, Record("Your magicka is restored.|The guild fills your reserves."));
    text.Record(480, Record("No vorai hears a call today.|The stars are wrong for a summoning today."));
    text.Record(481, Record("Shall we call %dae for you?\nA summoning does not come cheap."));
    text.Record(482, Record("You called me once already, mortal.\nI have nothing more for you. Begone."));
    text.Record(484, Record("The circle stays dark.\nNothing answers the call."));
    text.Record(600, Record("I have no work for you now.|Nothing today. Ask again another time."));
    text.Record(702, Record("That is more gold than you carry.|Your purse cannot spare that much."));
    text.Record(703, Record("%god thanks you for your gift.|Your gift pleases %god."));
    text.Record(3100, Record("You are not yet of a rank\nfor that service.|Rise in the guild first."));
    text.Record(1650, Record("You cannot pay for these enchantments."));
    text.Record(1651, Record("The item cannot hold that much power."));
    text.Record(1652, Record("The enchantments are bound\ninto the item."));
    text.Record(1653, Record("Choose an item to enchant first."));
    text.Record(1657, Record("There is no room for another power."));
    text.Record(1658, Record("There is no room for another side effect."));
}

static DemoStepRegistration registration{"service window pictures", 15, &BuildServiceWindows};

} // namespace km::demo
