// Demo pictures of the pause menu and the controls screen: "OPTN00I0.IMG"
// (154 x 80: save, load and exit, the sound, music and detail bars, the
// full-view and head-bob ticks, controls and continue), "CNFG00I0.IMG"
// (320 x 200: a caption and a box for each of the 38 bindings, the bottom
// row of joystick, defaults and continue) and its patch "CNFG00I1.IMG"
// (168 x 45, laid at (152, 100): the four looking bindings). Every hot area
// and box sits where the game puts its buttons: parchment, timber buttons
// and dark fields where the game writes, gilt words. Palette ART_PAL.COL;
// the words are ours.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

// --- the pause menu ---

// The menu is 4 pixels wider than the classic one: the bars' captions stand
// right of the tracks, two pixels clear of them, and keep the 4 pixels from
// the picture's edge that the buttons keep on the left.
constexpr int OptionsWidth = 154;
const PictureLabelRegistration optionsLabels{std::vector<PictureLabel>{
    {"OPTN00I0.IMG", "Save", {5, 5, 43, 14}, 3, ui::Gilt()},
    {"OPTN00I0.IMG", "Load", {53, 5, 44, 14}, 3, ui::Gilt()},
    {"OPTN00I0.IMG", "Exit", {102, 5, 43, 14}, 3, ui::Gilt()},
    {"OPTN00I0.IMG", "Sound", {118, 22, 32, 8}, 2, ui::Gilt(), LabelAlign::Left},
    {"OPTN00I0.IMG", "Music", {118, 30, 32, 8}, 2, ui::Gilt(), LabelAlign::Left},
    {"OPTN00I0.IMG", "Detail", {118, 38, 32, 8}, 2, ui::Gilt(), LabelAlign::Left},
    {"OPTN00I0.IMG", "Full view", {7, 47, 55, 8}, 2, ui::Gilt(), LabelAlign::Left},
    {"OPTN00I0.IMG", "Head bob", {78, 47, 55, 8}, 2, ui::Gilt(), LabelAlign::Left},
    {"OPTN00I0.IMG", "Controls", {6, 61, 68, 15}, 3, ui::Gilt()},
    {"OPTN00I0.IMG", "Continue", {77, 61, 68, 15}, 3, ui::Gilt()},
}};

void BuildOptions(const fs::path& folder)
{
    DemoCanvas canvas = FramedScreen(740, OptionsWidth, 80, 1);
    canvas.WoodButton(4, 4, 45, 16, 741);
    canvas.WoodButton(52, 4, 46, 16, 742);
    canvas.WoodButton(101, 4, 45, 16, 743);
    // The bars' tracks under the game's dark red bars (x 6 to 115), and the
    // boxes its red ticks land in: light, so the red shows on them.
    const uint8_t track = DemoColour(191, 152, 0);
    for (const int top : {23, 30, 39})
        canvas.Fill(6, top, 110, 6, track);
    for (const int x : {5, 76})
    {
        canvas.Outline(x, 47, 70, 8, ui::DarkWood());
        canvas.Fill(x + 63, 49, 6, 5, track);
    }
    canvas.WoodButton(5, 60, 70, 17, 744);
    canvas.WoodButton(76, 60, 70, 17, 745);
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
        {"CNFG00I0.IMG", "Keys", {4, 1, 60, 10}, 3, ui::Gilt(), LabelAlign::Left},
        {"CNFG00I0.IMG", "Joystick", {1, 191, 78, 8}, 2, ui::Gilt()},
        {"CNFG00I0.IMG", "Defaults", {161, 191, 78, 8}, 2, ui::Gilt()},
        {"CNFG00I0.IMG", "Continue", {241, 191, 78, 8}, 2, ui::Gilt()},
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
                              ui::Gilt(), LabelAlign::Left});
        }
    }
    return labels;
}

const PictureLabelRegistration controlsLabels{ControlsLabels()};

void BuildControls(const fs::path& folder)
{
    // No frame: the captions reach the screen's edges.
    DemoCanvas screen = FramedScreen(750, 320, 200, 0);
    DemoCanvas patch = FramedScreen(751, PatchWidth, PatchHeight, 1);
    const auto& columns = Columns();
    for (size_t c = 0; c < columns.size(); ++c)
    {
        const Column& column = columns[c];
        for (size_t row = 0; row < column.captions.size(); ++row)
        {
            const int top = column.top + 11 * static_cast<int>(row);
            if (c == PatchColumn)
                patch.Fill(column.left - PatchX, top - PatchY, 47, 7, ui::DarkWood());
            else
                screen.Fill(column.left, top, 47, 7, ui::DarkWood());
        }
    }
    // The bottom row: joystick, the mouse button (the game lays its own picture there), defaults, continue.
    for (int x = 0; x < 320; x += 80)
        screen.WoodButton(x, 190, 80, 10, static_cast<uint32_t>(752 + x));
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
