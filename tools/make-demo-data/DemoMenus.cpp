// Demo pictures of the first screens and the message boxes: the title
// "TITL00I0.IMG", the start menu "PICK03I0.IMG" (Load, New, Exit), the 21
// dialog buttons "BUTTONS.RCI" (32 x 16, Accept to Teleport, in the order of
// the dialog shortcut table) and the parchment-and-wood frames "SPOP.RCI"
// (nine 22 x 22 pieces that join) and "MPOP.RCI". The words are ours.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/CifRciFileWriter.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::CifRciFileWriter;


// --- the title and the start menu ---

// The start menu's three buttons, where the game puts them: a column
// centred at x 145.5, left of the screen's middle.
constexpr LabelRect LoadButton{72, 45, 147, 15};
constexpr LabelRect NewButton{72, 99, 147, 15};
constexpr LabelRect ExitButton{125, 145, 41, 15};
// The menu's title, centred over that column.
constexpr LabelRect MenuTitle{6, 12, 280, 20};

std::vector<PictureLabel> TitleLabels()
{
    const uint8_t gilt = ui::Gilt();
    return {
        {"TITL00I0.IMG", "KORVANMERE", {20, 30, 280, 24}, 1, gilt},
        {"TITL00I0.IMG", "A small world to explore", {20, 160, 280, 12}, 3, gilt},
        {"PICK03I0.IMG", "KORVANMERE", MenuTitle, 1, gilt},
        {"PICK03I0.IMG", "Load a saved game", LoadButton, 3, gilt},
        {"PICK03I0.IMG", "Start a new character", NewButton, 3, gilt},
        {"PICK03I0.IMG", "Exit", ExitButton, 3, gilt},
    };
}
const PictureLabelRegistration titleLabels{TitleLabels()};

void WriteTitleAndStartMenu(const fs::path& folder)
{
    DemoCanvas title = FramedScreen(11);
    // A range of hills under the name.
    for (int x = 6; x < 314; ++x)
    {
        const int ridge = 120 + ((x * 7) % 23) - ((x * 3) % 17);
        title.Fill(x, ridge, 1, 150 - ridge, ui::Land());
        title.Set(x, ridge, ui::Coast());
    }
    WriteFullScreenPicture(folder, "TITL00I0.IMG", title);

    DemoCanvas menu = FramedScreen(12);
    for (const LabelRect& r : {LoadButton, NewButton, ExitButton})
        menu.Bevel(r.x, r.y, r.width, r.height, ui::Wood(), ui::Parchment(), ui::DarkWood());
    WriteFullScreenPicture(folder, "PICK03I0.IMG", menu);
}

// --- the dialog buttons ---

// Record i of "BUTTONS.RCI"; short words, as a button is 32 pixels wide.
constexpr std::array<const char*, 21> ButtonWords{
    "Agree", "Spurn", "Back", "Yes", "No", "OK", "Man", "Woman", "Add", "Erase", "Edit",
    "Offer", "12 mo", "36 mo", "Copy", "Guilty", "Deny", "Argue", "Lie", "Mark", "Recall"};

std::vector<PictureLabel> ButtonLabels()
{
    std::vector<PictureLabel> labels;
    for (size_t i = 0; i < ButtonWords.size(); ++i)
        labels.push_back({fmt::format("BUTTONS.RCI#{0}", i), ButtonWords[i], {0, 2, 32, 12}, 3, ui::Gilt()});
    return labels;
}
const PictureLabelRegistration buttonLabels{ButtonLabels()};

void WriteButtons(const fs::path& folder)
{
    std::vector<std::vector<uint8_t>> buttons;
    for (size_t i = 0; i < ButtonWords.size(); ++i)
    {
        DemoCanvas button(32, 16, ui::Wood());
        button.Speckle(1, 1, 30, 14, ui::DarkWood(), 11, static_cast<uint32_t>(40 + i));
        button.Bevel(0, 0, 32, 16, ui::Wood(), ui::Parchment(), ui::DarkWood());
        button.Speckle(1, 1, 30, 14, ui::DarkWood(), 13, static_cast<uint32_t>(40 + i));
        button.Stamp(fmt::format("BUTTONS.RCI#{0}", i));
        buttons.push_back(button.pixels);
    }
    fixtures::WriteFile(folder / "BUTTONS.RCI", CifRciFileWriter::BuildFixed(buttons));
}

// --- the popup frames ---

constexpr int Piece = 22;
constexpr int Timber = 7; // the wood's width along each outer side

// One of the nine pieces, (column, row) 0 to 2 each: timber along the sides
// that face out, parchment inside, so that the pieces join into one frame.
std::vector<uint8_t> FramePiece(int column, int row)
{
    DemoCanvas piece(Piece, Piece, ui::Parchment());
    piece.Speckle(0, 0, Piece, Piece, ui::ParchmentSpeck(), 9, static_cast<uint32_t>(100 + row * 3 + column));
    const bool left = column == 0, right = column == 2, top = row == 0, bottom = row == 2;
    const auto timber = [&](int x, int y, int w, int h, bool along) {
        piece.Fill(x, y, w, h, ui::Wood());
        // Grain runs along the timber: dark streaks every other line.
        DemoNoise grain(static_cast<uint32_t>(200 + row * 3 + column + (along ? 50 : 0)));
        for (int j = 1; j < (along ? h : w) - 1; j += 2)
            for (int i = 0; i < (along ? w : h); ++i)
                if (grain.Below(3) == 0)
                    piece.Set(along ? x + i : x + j, along ? y + j : y + i, ui::DarkWood());
    };
    if (top)
        timber(0, 0, Piece, Timber, true);
    if (bottom)
        timber(0, Piece - Timber, Piece, Timber, true);
    if (left)
        timber(0, 0, Timber, Piece, false);
    if (right)
        timber(Piece - Timber, 0, Timber, Piece, false);
    // A dark line at the outer rim and where timber meets parchment.
    if (top)
    {
        piece.Fill(0, 0, Piece, 1, ui::DarkWood());
        piece.Fill(left ? Timber - 1 : 0, Timber - 1, Piece - (left ? Timber - 1 : 0) - (right ? Timber - 1 : 0), 1, ui::DarkWood());
    }
    if (bottom)
    {
        piece.Fill(0, Piece - 1, Piece, 1, ui::DarkWood());
        piece.Fill(left ? Timber - 1 : 0, Piece - Timber, Piece - (left ? Timber - 1 : 0) - (right ? Timber - 1 : 0), 1, ui::DarkWood());
    }
    if (left)
    {
        piece.Fill(0, 0, 1, Piece, ui::DarkWood());
        piece.Fill(Timber - 1, top ? Timber - 1 : 0, 1, Piece - (top ? Timber - 1 : 0) - (bottom ? Timber - 1 : 0), ui::DarkWood());
    }
    if (right)
    {
        piece.Fill(Piece - 1, 0, 1, Piece, ui::DarkWood());
        piece.Fill(Piece - Timber, top ? Timber - 1 : 0, 1, Piece - (top ? Timber - 1 : 0) - (bottom ? Timber - 1 : 0), ui::DarkWood());
    }
    // A brass nail where two timbers cross.
    if ((top || bottom) && (left || right))
    {
        const int cx = left ? Timber / 2 : Piece - 1 - Timber / 2;
        const int cy = top ? Timber / 2 : Piece - 1 - Timber / 2;
        piece.Fill(cx - 1, cy - 1, 3, 3, ui::Gilt());
        piece.Set(cx, cy, ui::DarkWood());
    }
    return piece.pixels;
}

void WriteFrames(const fs::path& folder)
{
    std::vector<std::vector<uint8_t>> pieces;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            pieces.push_back(FramePiece(column, row));
    fixtures::WriteFile(folder / "SPOP.RCI", CifRciFileWriter::BuildFixed(pieces));
    // The small popup's one piece: a square of parchment in its timber.
    DemoCanvas small(17, 17, ui::Parchment());
    small.Speckle(0, 0, 17, 17, ui::ParchmentSpeck(), 9, 300);
    small.Outline(0, 0, 17, 17, ui::DarkWood());
    small.Outline(1, 1, 15, 15, ui::Wood());
    small.Outline(2, 2, 13, 13, ui::DarkWood());
    fixtures::WriteFile(folder / "MPOP.RCI", CifRciFileWriter::BuildFixed({small.pixels}));
}

void BuildMenus(const fs::path& folder)
{
    WriteTitleAndStartMenu(folder);
    WriteButtons(folder);
    WriteFrames(folder);
}

} // namespace

// After the pictures step, whose stand-ins these replace.
static DemoStepRegistration registration{"title, menus and message boxes", 11, &BuildMenus};

} // namespace km::demo
