// Demo bank pictures: the banking window "BANK00I0.IMG" (225 x 181) with its
// four figures, ten transaction buttons, the amount box and exit; the
// purchase popup "BANK01I0.IMG" (225 x 129) with its price list, display,
// buy and exit; and the list arrows "BANK01I1.IMG" (green) and
// "BANK01I2.IMG" (red), 9 x 80, up at the top and down at the bottom. Plain
// shapes and our own words.
#include "DemoBank.h"
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/text/TextRscWriter.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

// A rectangle in picture pixels, from its top left corner. The bank's buttons share it between
// drawing and labelling, so a box and its word move together.
struct Place
{
    int x, y, w, h;
};

// The transaction buttons as the banking window lays them out.
constexpr std::array<Place, 10> bankButtons{{
    {120, 58, 45, 8},
    {172, 58, 45, 8},
    {120, 76, 45, 8},
    {172, 76, 45, 8},
    {120, 94, 45, 8},
    {172, 94, 45, 8},
    {120, 112, 45, 8},
    {172, 112, 45, 8},
    {120, 130, 45, 8},
    {172, 130, 45, 8},
}};
constexpr Place bankExit{92, 159, 40, 19};
// Stands level with the "Amount" caption, which ends at x = 110, three pixels before this box.
constexpr Place amountBox{113, 146, 103, 12};

// Gathers the words for both pictures. The Build functions below draw only the empty boxes, so a
// word is tied to its box by the picture's file name and the rectangle given here.
std::vector<PictureLabel> BankLabels()
{
    const uint8_t gilt = ui::Gilt();
    // Paired with bankButtons by index, left button before right: index 4, "Repay", falls at (120,
    // 94) and index 5, "Borrow", at (172, 94), both on the "Loans" row. The two Buy and Sell pairs
    // serve the house row and the ship row. A word missing from the list would leave a null
    // pointer at the end.
    constexpr std::array<const char*, 10> words{"Deposit", "Withdraw", "Letters", "Letter",  "Repay",
                                                "Borrow",  "Buy",      "Sell",    "Buy",     "Sell"};
    std::vector<PictureLabel> labels;
    for (size_t i = 0; i < bankButtons.size(); ++i)
    {
        const Place& b = bankButtons[i];
        labels.push_back({"BANK00I0.IMG", words[i], {b.x, b.y, b.w, b.h}, 2, gilt});
    }
    labels.push_back({"BANK00I0.IMG", "Exit", {bankExit.x, bankExit.y, bankExit.w, bankExit.h}, 3, gilt});
    // Captions beside the figures and rows the window fills in.
    labels.push_back({"BANK00I0.IMG", "Account", {90, 14, 58, 9}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "Carried", {90, 24, 58, 9}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "Loan", {40, 34, 54, 9}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "Due", {40, 44, 29, 9}, 2, gilt, LabelAlign::Left});
    // These five captions share their y with the five button rows (58 to 130, 18 apart) and end at
    // x = 110, ten pixels before the left buttons. Moving a row means changing both.
    labels.push_back({"BANK00I0.IMG", "Gold", {10, 58, 100, 8}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "Credit", {10, 76, 100, 8}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "Loans", {10, 94, 100, 8}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "House", {10, 112, 100, 8}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "Ship", {10, 130, 100, 8}, 2, gilt, LabelAlign::Left});
    labels.push_back({"BANK00I0.IMG", "Amount", {40, 146, 70, 12}, 2, gilt, LabelAlign::Left});
    // The purchase popup.
    labels.push_back({"BANK01I0.IMG", "For sale", {5, 12, 99, 10}, 2, gilt, LabelAlign::Left});
    // The same rectangles are written out again in BuildPurchasePopup, so change the two places
    // together.
    labels.push_back({"BANK01I0.IMG", "Buy", {38, 106, 40, 19}, 3, gilt});
    labels.push_back({"BANK01I0.IMG", "Exit", {150, 106, 40, 19}, 3, gilt});
    return labels;
}

const PictureLabelRegistration bankLabels{BankLabels()};

// Covers the whole canvas, so it must run before any box is drawn. The parchment hides all of the
// bevel but a frame three pixels wide: for 225 x 181 the inside is 219 x 175.
void Panel(DemoCanvas& canvas, int width, int height)
{
    canvas.Bevel(0, 0, width, height, ui::Wood(), ui::Parchment(), ui::DarkWood());
    canvas.Fill(3, 3, width - 6, height - 6, ui::Parchment());
    canvas.Speckle(3, 3, width - 6, height - 6, ui::ParchmentSpeck(), 23, 89);
}

void Button(DemoCanvas& canvas, const Place& place)
{
    canvas.FramedBox(place.x, place.y, place.w, place.h, ui::DarkWood(), ui::Wood());
}

void BuildBankWindow(const fs::path& folder)
{
    DemoCanvas window(225, 181, ui::Parchment());
    Panel(window, 225, 181);
    for (const Place& b : bankButtons)
        Button(window, b);
    Button(window, bankExit);
    window.FramedBox(amountBox.x, amountBox.y, amountBox.w, amountBox.h, ui::DarkWood(), ui::Wood());
    WriteImgPicture(folder, "BANK00I0.IMG", window);
}

void BuildPurchasePopup(const fs::path& folder)
{
    DemoCanvas popup(225, 129, ui::Parchment());
    Panel(popup, 225, 129);
    popup.FramedBox(4, 23, 101, 80, ui::DarkWood(), ui::Wood()); // the price list
    // Adjoins the list's right edge (4 + 101 = 105). It runs from y = 39 to 87 against the list's
    // 23 to 103, which leaves 16 rows free at either end, the height of each arrow's part in the
    // 80-row arrow pictures.
    popup.FramedBox(105, 39, 9, 48, ui::DarkWood(), ui::Wood()); // the scroll bar's track
    popup.FramedBox(116, 11, 106, 93, ui::DarkWood(), ui::Wood()); // the model's display
    Button(popup, {38, 106, 40, 19});
    Button(popup, {150, 106, 40, 19});
    WriteImgPicture(folder, "BANK01I0.IMG", popup);
}

// Up arrow in rows 0 to 15, down arrow in rows 64 to 79.
void BuildArrows(const fs::path& folder, const char* name, uint8_t ink)
{
    DemoCanvas arrows(9, 80, ui::DarkWood());
    // Each step widens both arrows by a pixel on either side of column 4. The up arrow grows from
    // its tip at y = 5 to nine pixels at y = 9; the down arrow mirrors it, from its tip at y = 74
    // back to y = 70.
    for (int row = 0; row < 5; ++row)
    {
        arrows.Fill(4 - row, 5 + row, 1 + 2 * row, 1, ink);
        arrows.Fill(4 - row, 74 - row, 1 + 2 * row, 1, ink);
    }
    WriteImgPicture(folder, name, arrows, false);
}

void BuildBank(const fs::path& folder)
{
    BuildBankWindow(folder);
    BuildPurchasePopup(folder);
    // The two pictures differ only in ink, so one can replace the other without the arrows
    // shifting.
    BuildArrows(folder, "BANK01I1.IMG", DemoColour(40, 200, 60));
    BuildArrows(folder, "BANK01I2.IMG", DemoColour(210, 40, 30));
}

// Turns a message into the bytes of a text record, with 0x00 for a line break and 0xFE to end it:
// "A\nB" becomes FD 41 00 42 FE. Marks such as "%a" pass through as plain characters.
std::vector<uint8_t> Line(std::string_view text)
{
    std::vector<uint8_t> bytes{0xFD}; // centred
    for (const char c : text)
        bytes.push_back(c == '\n' ? uint8_t{0x00} : static_cast<uint8_t>(c));
    bytes.push_back(0xFE);
    return bytes;
}

} // namespace

void AddBankTexts(fixtures::TextRscWriter& text)
{
    // The line breaks are set by hand, since nothing here wraps a long line.
    const std::pair<uint16_t, const char*> records[] = {
        {282, "The house is yours.\nThe deed is in your notebook."},
        {283, "The ship is yours.\nShe waits for you at the docks."},
        {284, "You already own a ship."},
        {285, "No ships are sold here:\nthis town has no harbour."},
        {286, "You already own a house\nin this region."},
        {287, "No house is for sale\nin this town."},
        {288, "You once failed to repay us.\nThis bank lends you nothing."},
        {289, "Repay your loan first."},
        {290, "Your account does not hold\nthat much gold."},
        {291, "Deposit all your letters\nof credit?"},
        {292, "Your account cannot pay\nfor that letter of credit."},
        {293, "A letter of credit is\nworth 100 gold at least."},
        {294, "You paid more than you owe:\nonly the loan was taken."},
        {295, "We lend you %ml gold\nat the most."},
        {296, "We lend no less than\n100 gold."},
        {297, "You failed to repay your loan:\nthe law is after you."},
        {298, "We will buy your house\nfor %a gold. Sell it?"},
        {299, "We will buy your ship\nfor %a gold. Sell her?"},
    };
    for (const auto& [id, body] : records)
        text.Record(id, Line(body));
}

// Constructing this object is what hands BuildBank to the demo's steps; nothing here calls it
// directly. The step does not add the texts: AddBankTexts has to be called separately, with the
// writer to fill.
static DemoStepRegistration registration{"bank pictures", 15, &BuildBank};

} // namespace km::demo
