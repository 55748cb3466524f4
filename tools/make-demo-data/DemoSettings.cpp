// Demo pictures of the pause menu and the controls screen: "OPTN00I0.IMG"
// (150 x 80: save, load and exit, the sound, music and detail bars, the
// full-view and head-bob ticks, controls and continue), "CNFG00I0.IMG"
// (320 x 200: a caption and a box for each of the 38 bindings, the bottom
// row of joystick, defaults and continue) and its patch "CNFG00I1.IMG"
// (168 x 45, laid at (152, 100): the four looking bindings). Every hot area
// and box sits where the game puts its buttons. Palette ART_PAL.COL; the
// words are ours.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"

#include "fixtures/BinaryWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

constexpr uint8_t Ground = 41;  // dark blue
constexpr uint8_t Box = 8;      // dark brown: where the game writes a key
constexpr uint8_t Frame = 3;    // yellow
constexpr uint8_t Track = 17;   // teal: a bar's empty part
constexpr uint8_t Caption = 72; // cyan



// --- the pause menu ---

const PictureLabelRegistration optionsLabels{{
    {"OPTN00I0.IMG", "Save", {5, 5, 43, 14}, 3, Frame},
    {"OPTN00I0.IMG", "Load", {53, 5, 44, 14}, 3, Frame},
    {"OPTN00I0.IMG", "Exit", {102, 5, 43, 14}, 3, Frame},
    {"OPTN00I0.IMG", "Sound", {117, 22, 33, 8}, 2, Caption, LabelAlign::Left},
    {"OPTN00I0.IMG", "Music", {117, 30, 33, 8}, 2, Caption, LabelAlign::Left},
    {"OPTN00I0.IMG", "Detail", {117, 38, 33, 8}, 2, Caption, LabelAlign::Left},
    {"OPTN00I0.IMG", "Full view", {7, 47, 55, 8}, 2, Caption, LabelAlign::Left},
    {"OPTN00I0.IMG", "Head bob", {78, 47, 55, 8}, 2, Caption, LabelAlign::Left},
    {"OPTN00I0.IMG", "Controls", {6, 61, 68, 15}, 3, Frame},
    {"OPTN00I0.IMG", "Continue", {77, 61, 68, 15}, 3, Frame},
}};

void BuildOptions(const fs::path& folder)
{
    DemoCanvas canvas(150, 80, Ground);
    canvas.Outline(0, 0, 150, 80, Frame);
    canvas.FramedBox(4, 4, 45, 16, Box, Frame);
    canvas.FramedBox(52, 4, 46, 16, Box, Frame);
    canvas.FramedBox(101, 4, 45, 16, Box, Frame);
    // The bars' tracks, a pixel around each of the game's bars.
    for (const int top : {23, 30, 39})
    {
        canvas.Fill(6, top, 110, 6, Track);
        canvas.Outline(5, top - 1, 112, 8, Frame);
    }
    // The two options, each with the box its tick lands in (the tick is red).
    canvas.Outline(5, 47, 70, 8, Frame);
    canvas.Fill(68, 49, 6, 5, Track);
    canvas.Outline(76, 47, 70, 8, Frame);
    canvas.Fill(139, 49, 6, 5, Track);
    canvas.FramedBox(5, 60, 70, 17, Box, Frame);
    canvas.FramedBox(76, 60, 70, 17, Box, Frame);
    WriteImgPicture(folder, "OPTN00I0.IMG", canvas);
}

// --- the controls screen ---

struct Column
{
    int left;     // the first binding box
    int top;
    int captionX; // where its captions begin
    std::vector<const char*> captions;
};

// The nine columns of the game's binding buttons (47 x 7, 11 apart).
const std::vector<Column>& Columns()
{
    static const std::vector<Column> columns = {
        {57, 13, 2, {"Forward", "Backward", "Turn left", "Step left", "Turn right", "Step right"}},
        {164, 13, 108, {"Float up", "Float down", "Jump", "Crouch", "Slide", "Run"}},
        {270, 13, 214, {"Rest", "Travel", "Steal", "Grab", "Info", "Talk"}},
        {102, 80, 2, {"Cast spell", "Recast spell", "Abort spell", "Use magic item"}},
        {102, 125, 2, {"Ready weapon", "Swing weapon", "Switch hand"}},
        {102, 159, 2, {"Status", "Character sheet", "Inventory"}},
        {270, 80, 153, {"Use what is ahead", "Use at cursor"}},
        {270, 103, 153, {"Look up", "Look down", "Centre view", "Sneak"}},
        {270, 148, 153, {"Logbook", "Notebook", "Local map", "Travel map"}},
    };
    return columns;
}

// The patch over the picture: its place, and the column it holds.
constexpr int PatchX = 152;
constexpr int PatchY = 100;
constexpr int PatchWidth = 168;
constexpr int PatchHeight = 45;
constexpr size_t PatchColumn = 7;

std::vector<PictureLabel> ControlsLabels()
{
    std::vector<PictureLabel> labels = {
        {"CNFG00I0.IMG", "Keys", {4, 1, 60, 10}, 3, Frame, LabelAlign::Left},
        {"CNFG00I0.IMG", "Joystick", {1, 191, 78, 8}, 2, Frame},
        {"CNFG00I0.IMG", "Defaults", {161, 191, 78, 8}, 2, Frame},
        {"CNFG00I0.IMG", "Continue", {241, 191, 78, 8}, 2, Frame},
    };
    const auto& columns = Columns();
    for (size_t c = 0; c < columns.size(); ++c)
    {
        const Column& column = columns[c];
        const bool patch = c == PatchColumn;
        for (size_t row = 0; row < column.captions.size(); ++row)
        {
            const int top = column.top + 11 * static_cast<int>(row) - 1;
            const int width = column.left - 2 - column.captionX;
            labels.push_back({patch ? "CNFG00I1.IMG" : "CNFG00I0.IMG", column.captions[row],
                              {column.captionX - (patch ? PatchX : 0), top - (patch ? PatchY : 0), width, 9}, 2,
                              Caption, LabelAlign::Left});
        }
    }
    return labels;
}

const PictureLabelRegistration controlsLabels{ControlsLabels()};

void BuildControls(const fs::path& folder)
{
    DemoCanvas screen(320, 200, Ground);
    DemoCanvas patch(PatchWidth, PatchHeight, Ground);
    patch.Outline(0, 0, PatchWidth, PatchHeight, Frame);
    const auto& columns = Columns();
    for (size_t c = 0; c < columns.size(); ++c)
    {
        const Column& column = columns[c];
        for (size_t row = 0; row < column.captions.size(); ++row)
        {
            const int top = column.top + 11 * static_cast<int>(row);
            if (c == PatchColumn)
                patch.Fill(column.left - PatchX, top - PatchY, 47, 7, Box);
            else
                screen.Fill(column.left, top, 47, 7, Box);
        }
    }
    // The bottom row: joystick, the mouse button (the game lays its own picture there), defaults, continue.
    for (int x = 0; x < 320; x += 80)
        screen.FramedBox(x, 190, 80, 10, Box, Frame);
    WriteImgPicture(folder, "CNFG00I0.IMG", screen);
    WriteImgPicture(folder, "CNFG00I1.IMG", patch);
}

void BuildSettingsPictures(const fs::path& folder)
{
    BuildOptions(folder);
    BuildControls(folder);
}

} // namespace

static DemoStepRegistration registration{"pause menu and controls pictures", 12, &BuildSettingsPictures};

} // namespace km::demo
