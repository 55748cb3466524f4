// Demo pictures of the travel map and its popups: the overview of the world
// "TRAV0I00.IMG" (320 x 200) with its region picker "TRAV0I01.IMG" (value
// 128 + r over region r's land, rows 12 to 171), the find and here buttons
// "TRAV0I03.IMG", the filter buttons "TRAV01I0.IMG" (dots shown) and
// "TRAV01I1.IMG" (dots hidden), the four arrows "TRAVAI05.IMG" to
// "TRAVDI05.IMG", the region border "MBRD00I0.IMG", the maps of regions 17
// and 18 "FMAP0I17.IMG" and "FMAP0I18.IMG" (320 x 160: land by climate,
// other regions hatched), the travel options "TRAV0I04.IMG", the teleport
// question "TELE00I0.IMG" and the transport window "MOVE00I0.IMG" with its
// greyed rows "MOVE01I0.IMG". The world is laid out as DemoWorld.cpp lays
// it: regions on an 8 x 8 grid of 125 x 62 map pixels, sea elsewhere; each
// region's land is drawn in its climate's colour, a shade lighter or darker
// than its neighbours', inside a dark outline, and the sea with its waves.
// The strips and popups are timber and parchment with gilt words.
// Palette FMAP_PAL.COL; the words are ours.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

constexpr int32_t kRegionCount = 62;
constexpr int32_t kCellWidth = 125;
constexpr int32_t kCellHeight = 62;

int32_t RegionAt(int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= 1000 || y >= 500)
        return -1;
    const int32_t row = y / kCellHeight;
    if (row >= 8)
        return -1;
    const int32_t region = row * 8 + x / kCellWidth;
    return region < kRegionCount ? region : -1;
}

// Land by the climate bands of the demo world, in two shades that
// neighbouring regions take in turn.
uint8_t LandColour(int32_t y, bool lighter)
{
    if (y < 124) // mountain
        return lighter ? DemoColour(127, 124, 0) : DemoColour(127, 107, 0);
    if (y < 310) // woodlands
        return lighter ? DemoColour(65, 127, 0) : DemoColour(35, 127, 0);
    if (y < 372) // mountain woods
        return lighter ? DemoColour(98, 127, 0) : DemoColour(2, 127, 0);
    return lighter ? DemoColour(191, 176, 0) : DemoColour(191, 152, 0); // desert
}

uint8_t Sea() { return DemoColour(0, 34, 127); }
uint8_t Wave() { return DemoColour(0, 64, 127); }

bool IsLighter(int32_t region)
{
    return (region / 8 + region % 8) % 2 == 0;
}

// The colour of map pixel (x, y) on a map whose pixel (x + 1, y) and
// (x, y + 1) are given too: region borders and coasts dark, land by its
// climate, sea with waves. `open` is the region shown in full, or -1 for all.
uint8_t MapColour(int32_t x, int32_t y, int32_t right, int32_t below, int32_t open, DemoNoise& waves)
{
    const int32_t region = RegionAt(x, y);
    if (region != RegionAt(right, y) || region != RegionAt(x, below))
        return ui::DarkWood();
    if (region < 0)
        return waves.Below(6) == 0 ? Wave() : Sea();
    // Another region than the one open: its land hatched with dark lines.
    if (open >= 0 && region != open && (x + y) % 3 == 0)
        return ui::DarkWood();
    return LandColour(y, IsLighter(region));
}

const PictureLabelRegistration travelLabels{std::vector<PictureLabel>{
    {"TRAV0I00.IMG", "Exit", {280, 177, 35, 18}, 3, ui::Gilt()},
    {"TRAV0I03.IMG", "Find", {1, 1, 43, 9}, 2, ui::Gilt()},
    {"TRAV0I03.IMG", "Here", {1, 12, 43, 9}, 2, ui::Gilt()},
    {"TRAV01I0.IMG", "Dungeons", {1, 1, 97, 9}, 2, ui::Gilt()},
    {"TRAV01I0.IMG", "Temples", {1, 12, 97, 9}, 2, ui::Gilt()},
    {"TRAV01I0.IMG", "Homes", {100, 1, 78, 9}, 2, ui::Gilt()},
    {"TRAV01I0.IMG", "Towns", {100, 12, 78, 9}, 2, ui::Gilt()},
    {"TRAV01I1.IMG", "Dungeons", {1, 1, 97, 9}, 2, ui::Gilt()},
    {"TRAV01I1.IMG", "Temples", {1, 12, 97, 9}, 2, ui::Gilt()},
    {"TRAV01I1.IMG", "Homes", {100, 1, 78, 9}, 2, ui::Gilt()},
    {"TRAV01I1.IMG", "Towns", {100, 12, 78, 9}, 2, ui::Gilt()},
    // The travel options, in the panel's own pixels (it lies at (49, 28)).
    {"TRAV0I04.IMG", "Speed", {1, 12, 108, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Travel by", {114, 12, 108, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Cautious", {11, 23, 98, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Reckless", {11, 33, 98, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Foot or horse", {124, 23, 98, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Ship", {124, 33, 98, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Sleep", {1, 45, 108, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Inns", {11, 55, 98, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Camp out", {124, 55, 98, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Gold:", {50, 68, 46, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Cost:", {20, 78, 46, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Days:", {32, 88, 46, 9}, 2, ui::Gilt(), LabelAlign::Left},
    {"TRAV0I04.IMG", "Begin", {173, 70, 48, 10}, 2, ui::Gilt()},
    {"TRAV0I04.IMG", "Exit", {173, 84, 48, 10}, 2, ui::Gilt()},
    {"TELE00I0.IMG", "Teleport to", {5, 3, 161, 10}, 2, ui::Gilt()},
    {"TELE00I0.IMG", "Yes", {4, 38, 52, 15}, 3, ui::Gilt()},
    {"TELE00I0.IMG", "No", {115, 38, 52, 15}, 3, ui::Gilt()},
    {"MOVE00I0.IMG", "Foot", {6, 4, 118, 9}, 2, ui::Gilt()},
    {"MOVE00I0.IMG", "Horse", {6, 13, 118, 9}, 2, ui::Gilt()},
    {"MOVE00I0.IMG", "Cart", {6, 22, 118, 9}, 2, ui::Gilt()},
    {"MOVE00I0.IMG", "Ship", {6, 31, 118, 9}, 2, ui::Gilt()},
    {"MOVE00I0.IMG", "Exit", {44, 42, 43, 15}, 3, ui::Gilt()},
    {"MOVE01I0.IMG", "Horse", {1, 9, 120, 9}, 2, ui::DimGilt()},
    {"MOVE01I0.IMG", "Cart", {1, 18, 120, 9}, 2, ui::DimGilt()},
    {"MOVE01I0.IMG", "Ship", {1, 27, 120, 9}, 2, ui::DimGilt()},
}};

// The overview and its picker: overview pixel (x, 12 + v) shows map pixel
// (x x 1000 / 320, v x 500 / 160). Above the map the strip where the game
// names the region, below it the strip of the buttons with the exit.
void BuildOverview(const fs::path& folder)
{
    DemoCanvas overview = FramedScreen(760, 320, 200, 0);
    DemoCanvas picker(320, 200, 0);
    overview.Fill(0, 0, 320, 12, ui::Wood());
    overview.Speckle(0, 0, 320, 12, ui::DarkWood(), 7, 761);
    overview.Fill(0, 172, 320, 28, ui::Wood());
    overview.Speckle(0, 172, 320, 28, ui::DarkWood(), 7, 762);
    DemoNoise waves(763);
    for (int y = 12; y < 172; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const int mx = x * 1000 / 320, my = (y - 12) * 500 / 160;
            const int right = (x + 1) * 1000 / 320, below = (y + 1 - 12) * 500 / 160;
            overview.Set(x, y, MapColour(mx, my, x < 319 ? right : mx, y < 171 ? below : my, -1, waves));
            const int region = RegionAt(mx, my);
            if (region >= 0)
                picker.Set(x, y, static_cast<uint8_t>(128 + region));
        }
    overview.WoodButton(278, 175, 39, 22, 764);
    WriteImgPicture(folder, "TRAV0I00.IMG", overview);
    WriteImgPicture(folder, "TRAV0I01.IMG", picker, false);
}

void BuildButtons(const fs::path& folder)
{
    DemoCanvas findHere(45, 22, ui::Wood());
    findHere.WoodButton(0, 0, 45, 11, 770);
    findHere.WoodButton(0, 11, 45, 11, 771);
    WriteImgPicture(folder, "TRAV0I03.IMG", findHere);
    // The filters: lit while their dots show, dark while hidden.
    for (const auto& [name, lit] : {std::pair<const char*, bool>{"TRAV01I0.IMG", true},
                                    std::pair<const char*, bool>{"TRAV01I1.IMG", false}})
    {
        DemoCanvas filters(179, 22, ui::Wood());
        uint32_t seed = lit ? 772 : 776;
        for (const auto& [x, y, w] : {std::tuple{0, 0, 99}, std::tuple{0, 11, 99}, std::tuple{99, 0, 80},
                                      std::tuple{99, 11, 80}})
        {
            filters.WoodButton(x, y, w, 11, seed++);
            filters.Fill(x + 1, y + 1, w - 2, 9, lit ? ui::LitWood() : ui::DarkWood());
        }
        WriteImgPicture(folder, name, filters);
    }
    // Down, up, right, left: a timber button with a gilt wedge pointing that way.
    const char* arrows[4] = {"TRAVAI05.IMG", "TRAVBI05.IMG", "TRAVCI05.IMG", "TRAVDI05.IMG"};
    for (int a = 0; a < 4; ++a)
    {
        DemoCanvas arrow(22, 20, ui::Wood());
        arrow.WoodButton(0, 0, 22, 20, static_cast<uint32_t>(780 + a));
        for (int i = 0; i < 6; ++i)
        {
            const int span = 2 * (6 - i) - 1;
            switch (a)
            {
            case 0: arrow.Fill(11 - (6 - i) + 1, 7 + i, span, 1, ui::Gilt()); break;
            case 1: arrow.Fill(11 - (6 - i) + 1, 12 - i, span, 1, ui::Gilt()); break;
            case 2: arrow.Fill(8 + i, 10 - (6 - i) + 1, 1, span, ui::Gilt()); break;
            default: arrow.Fill(13 - i, 10 - (6 - i) + 1, 1, span, ui::Gilt()); break;
            }
        }
        WriteImgPicture(folder, arrows[a], arrow, false);
    }
    // The region border: a timber frame over the map area, clear (index 0) inside.
    DemoCanvas border(320, 160, 0);
    border.Outline(0, 0, 320, 160, ui::DarkWood());
    border.Outline(1, 1, 318, 158, ui::Wood());
    WriteImgPicture(folder, "MBRD00I0.IMG", border, false);
}

// A region's map: its own land by climate, other regions' land hatched,
// the borders and the sea as on the overview.
void BuildRegionMap(const fs::path& folder, int region, int offsetX, int offsetY)
{
    DemoCanvas map(320, 160, 0);
    DemoNoise waves(static_cast<uint32_t>(790 + region));
    for (int r = 0; r < 160; ++r)
        for (int c = 0; c < 320; ++c)
        {
            const int x = offsetX + c, y = offsetY + r;
            map.Set(c, r, MapColour(x, y, x + 1, y + 1, region, waves));
        }
    WriteImgPicture(folder, "FMAP0I" + std::to_string(region) + ".IMG", map, false);
}

void BuildPopups(const fs::path& folder)
{
    DemoCanvas options = FramedScreen(800, 223, 97, 1);
    // Each option's box; its caption starts one pixel right of the box.
    for (const auto& [x, y] : {std::pair{1, 23}, {1, 33}, {114, 23}, {114, 33}, {1, 55}, {114, 55}})
        options.Fill(x + 2, y + 1, 7, 7, ui::DarkWood());
    options.WoodButton(173, 70, 48, 10, 801);
    options.WoodButton(173, 84, 48, 10, 802);
    WriteImgPicture(folder, "TRAV0I04.IMG", options);

    DemoCanvas teleport = FramedScreen(805, 171, 57, 2);
    teleport.Well(4, 14, 163, 10); // where the game names the place
    teleport.WoodButton(4, 38, 52, 15, 806);
    teleport.WoodButton(115, 38, 52, 15, 807);
    WriteImgPicture(folder, "TELE00I0.IMG", teleport);

    // The transport window: a dark row for each way to travel, the exit
    // below; the greyed rows cover those the player does not own.
    DemoCanvas transport = FramedScreen(810, 130, 60, 2);
    for (int row = 0; row < 4; ++row)
    {
        transport.Fill(5, 4 + 9 * row, 120, 9, ui::DarkWood());
        transport.Fill(5, 4 + 9 * row + 8, 120, 1, ui::Wood());
    }
    transport.WoodButton(44, 42, 43, 15, 811);
    WriteImgPicture(folder, "MOVE00I0.IMG", transport);
    DemoCanvas greyed(122, 36, ui::DarkWood());
    WriteImgPicture(folder, "MOVE01I0.IMG", greyed);
}

void BuildTravel(const fs::path& folder)
{
    BuildOverview(folder);
    BuildButtons(folder);
    BuildRegionMap(folder, 17, 39, 106);
    BuildRegionMap(folder, 18, 20, 29);
    BuildPopups(folder);
}

} // namespace

static DemoStepRegistration registration{"travel map", 12, &BuildTravel};

} // namespace km::demo
