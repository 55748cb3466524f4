// The town map's pictures: the frame "AMAP00I0.IMG" (320 x 200: the map
// area, the row of ten buttons and the compass panel under it, where the
// map window puts its controls) and the caption "TOWN00I0.IMG" (320 x 10:
// the key of the temple, shop and tavern colours, each named beside the
// swatch the window paints). The map area is parchment: the ground the
// town's streets show where no building stands; the strips are timber
// with gilt words.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include <filesystem>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

struct Control
{
    int x, y, w, h;
    const char* text;
};

// The window's rectangles of the grid button, the eight hold buttons and
// the exit button, in native units (the picture's pixels).
constexpr Control buttons[10] = {
    {78, 171, 27, 19, "View"}, {105, 171, 21, 19, "N"},   {126, 171, 21, 19, "S"},
    {149, 171, 21, 19, "W"},   {170, 171, 21, 19, "E"},   {193, 171, 21, 19, "L"},
    {214, 171, 21, 19, "R"},   {237, 171, 21, 19, "In"},  {258, 171, 21, 19, "Out"},
    {281, 171, 28, 19, "Exit"}};
constexpr Control compassPanel{3, 172, 76, 17, "Compass"};

std::vector<PictureLabel> FrameLabels()
{
    std::vector<PictureLabel> labels;
    for (const Control& c : buttons)
        labels.push_back({"AMAP00I0.IMG", c.text, {c.x + 1, c.y + 1, c.w - 2, c.h - 2}, 2, ui::Gilt()});
    labels.push_back({"AMAP00I0.IMG", compassPanel.text,
                      {compassPanel.x + 1, compassPanel.y + 1, compassPanel.w - 2, compassPanel.h - 2}, 2, ui::Gilt()});
    // The key under the map: each name right of its swatch.
    labels.push_back({"TOWN00I0.IMG", "Temple", {104, 0, 34, 10}, 2, ui::Gilt(), LabelAlign::Left});
    labels.push_back({"TOWN00I0.IMG", "Shop", {148, 0, 32, 10}, 2, ui::Gilt(), LabelAlign::Left});
    labels.push_back({"TOWN00I0.IMG", "Tavern", {190, 0, 40, 10}, 2, ui::Gilt(), LabelAlign::Left});
    return labels;
}

const PictureLabelRegistration townMapLabels{FrameLabels()};

void BuildTownMap(const fs::path& folder)
{
    DemoCanvas frame = FramedScreen(820, 320, 200, 0);
    frame.Outline(0, 0, 320, 171, ui::DarkWood());
    frame.Fill(0, 171, 320, 29, ui::Wood());
    frame.Speckle(0, 171, 320, 29, ui::DarkWood(), 7, 821);
    for (const Control& c : buttons)
        frame.Bevel(c.x, c.y, c.w, c.h, ui::Wood(), ui::Parchment(), ui::DarkWood());
    frame.Well(compassPanel.x, compassPanel.y, compassPanel.w, compassPanel.h);
    WriteImgPicture(folder, "AMAP00I0.IMG", frame);

    DemoCanvas caption(320, 10, ui::Wood());
    // The swatches' places, framed; the window fills them with the colours.
    for (int x : {96, 140, 182})
        caption.Outline(x, 1, 7, 7, ui::DarkWood());
    WriteImgPicture(folder, "TOWN00I0.IMG", caption);
}

} // namespace

static DemoStepRegistration registration{"town map", 12, &BuildTownMap};

} // namespace km::demo
