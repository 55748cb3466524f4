// Demo pictures of the service windows: the counter popups of the tavern
// "TVRN00I0.IMG" (130 x 44), the repair shop "REPR01I0.IMG" (130 x 51),
// the shop and bank "GNRC01I0.IMG" (130 x 42) and the guilds
// "GILD00I0.IMG" with its join row and "GILD01I0.IMG" without it
// (130 x 51), the witches' coven "DAED00I0.IMG" (130 x 51); the item
// maker's lit tabs "ITEM01I0.IMG" (81 x 36) and the potion maker "MASK00I0.IMG" (320 x 200, palette index 12 see-through);
// and the texts these windows show. Parchment and timber with gilt words,
// as the message boxes; every word is our own.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"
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

constexpr uint8_t SeeThrough = 12; // the potion maker shows the scene through it

const PictureLabelRegistration serviceLabels{std::vector<PictureLabel>{
    {"TVRN00I0.IMG", "Rent a room", {5, 4, 120, 8}, 2, ui::Gilt()},
    {"TVRN00I0.IMG", "Talk", {5, 13, 120, 8}, 2, ui::Gilt()},
    {"TVRN00I0.IMG", "Food and drink", {5, 22, 120, 8}, 2, ui::Gilt()},
    {"TVRN00I0.IMG", "Exit", {5, 31, 120, 8}, 2, ui::Gilt()},
    {"REPR01I0.IMG", "Repair", {5, 4, 120, 8}, 2, ui::Gilt()},
    {"REPR01I0.IMG", "Talk", {5, 13, 120, 8}, 2, ui::Gilt()},
    {"REPR01I0.IMG", "Sell", {5, 22, 120, 8}, 2, ui::Gilt()},
    {"REPR01I0.IMG", "Exit", {44, 33, 43, 15}, 2, ui::Gilt()},
    {"GNRC01I0.IMG", "Talk", {5, 4, 120, 8}, 2, ui::Gilt()},
    {"GNRC01I0.IMG", "Exit", {44, 24, 43, 15}, 2, ui::Gilt()},
    {"GILD00I0.IMG", "Join", {5, 4, 120, 8}, 2, ui::Gilt()},
    {"GILD00I0.IMG", "Talk", {5, 13, 120, 8}, 2, ui::Gilt()},
    {"GILD00I0.IMG", "Exit", {44, 33, 43, 15}, 2, ui::Gilt()},
    {"GILD01I0.IMG", "Talk", {5, 13, 120, 8}, 2, ui::Gilt()},
    {"GILD01I0.IMG", "Exit", {44, 33, 43, 15}, 2, ui::Gilt()},
    {"DAED00I0.IMG", "Talk", {5, 4, 120, 8}, 2, ui::Gilt()},
    {"DAED00I0.IMG", "Summon", {5, 13, 120, 8}, 2, ui::Gilt()},
    {"DAED00I0.IMG", "Quest", {5, 22, 120, 8}, 2, ui::Gilt()},
    {"DAED00I0.IMG", "Exit", {44, 33, 43, 15}, 2, ui::Gilt()},
    {"ITEM01I0.IMG", "Weapons", {0, 0, 81, 9}, 2, ui::Gilt()},
    {"ITEM01I0.IMG", "Magic items", {0, 9, 81, 9}, 2, ui::Gilt()},
    {"ITEM01I0.IMG", "Clothing", {0, 18, 81, 9}, 2, ui::Gilt()},
    {"ITEM01I0.IMG", "Ingredients", {0, 27, 81, 9}, 2, ui::Gilt()},
    {"MASK00I0.IMG", "Brews", {169, 26, 36, 16}, 2, ui::Gilt()},
    {"MASK00I0.IMG", "Mix", {169, 42, 36, 16}, 2, ui::Gilt()},
    {"MASK00I0.IMG", "Exit", {290, 178, 24, 16}, 2, ui::Gilt()},
    {"MASK00I0.IMG", "Gold", {205, 183, 30, 9}, 2, ui::Gilt()},
}};

// A counter popup: parchment in a thin timber frame with one dark row per
// button, parted by timber lines, and the exit button below; the service
// row of the shop and guild popups stays blank for the game's label.
DemoCanvas CounterPopup(int height, int rows, bool exitBelow, uint32_t seed)
{
    DemoCanvas canvas = FramedScreen(seed, 130, height, 3);
    for (int row = 0; row < rows; ++row)
    {
        canvas.Fill(4, 4 + 9 * row, 122, 9, ui::DarkWood());
        canvas.Fill(4, 4 + 9 * row + 8, 122, 1, ui::Wood());
    }
    if (exitBelow)
        canvas.WoodButton(44, 4 + 9 * rows + 1, 43, 15, seed + 1);
    return canvas;
}

// The item maker's tabs as they look chosen: lit timber.
DemoCanvas LitTabs()
{
    DemoCanvas canvas(81, 36, ui::LitWood());
    for (int tab = 0; tab < 4; ++tab)
        canvas.Outline(0, 9 * tab, 81, 9, ui::DarkWood());
    return canvas;
}

DemoCanvas PotionMaker()
{
    DemoCanvas canvas(320, 200, SeeThrough);
    for (const auto& [x, w] : {std::pair{5, 151}, std::pair{221, 84}}) // the ingredients, the cauldron
    {
        canvas.Fill(x, 30, w, 142, ui::Parchment());
        canvas.Speckle(x, 30, w, 142, ui::ParchmentSpeck(), 9, static_cast<uint32_t>(170 + x));
        canvas.Outline(x, 30, w, 142, ui::DarkWood());
    }
    for (const int y : {26, 42})
        canvas.WoodButton(169, y, 36, 16, static_cast<uint32_t>(180 + y));
    canvas.WoodButton(290, 178, 24, 16, 190);
    // The bottom bar: the recipe's name and, after its caption, the gold it costs.
    canvas.Fill(26, 180, 262, 18, ui::Parchment());
    canvas.Outline(26, 180, 262, 18, ui::DarkWood());
    canvas.Well(30, 183, 121, 13);
    canvas.Well(234, 183, 52, 13);
    return canvas;
}

void BuildServiceWindows(const fs::path& folder)
{
    DemoCanvas tavern = CounterPopup(44, 4, false, 601);
    WriteImgPicture(folder, "TVRN00I0.IMG", tavern);
    DemoCanvas repair = CounterPopup(51, 3, true, 603);
    WriteImgPicture(folder, "REPR01I0.IMG", repair);
    DemoCanvas shop = CounterPopup(42, 2, true, 605);
    WriteImgPicture(folder, "GNRC01I0.IMG", shop);
    DemoCanvas guild = CounterPopup(51, 3, true, 607);
    WriteImgPicture(folder, "GILD00I0.IMG", guild);
    DemoCanvas member = CounterPopup(51, 3, true, 609);
    member.Fill(4, 4, 122, 9, ui::Parchment()); // no join row
    WriteImgPicture(folder, "GILD01I0.IMG", member);
    DemoCanvas coven = CounterPopup(51, 3, true, 611);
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
