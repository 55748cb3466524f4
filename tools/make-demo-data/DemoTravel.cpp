// Demo pictures of the travel map and its popups: the overview of the world
// "TRAV0I00.IMG" (320 x 200) with its region picker "TRAV0I01.IMG" (value
// 128 + r over region r's land, rows 12 to 171), the find and here buttons
// "TRAV0I03.IMG", the filter buttons "TRAV01I0.IMG" (dots shown) and
// "TRAV01I1.IMG" (dots hidden), the four arrows "TRAVAI05.IMG" to
// "TRAVDI05.IMG", the region border "MBRD00I0.IMG", the maps of regions 17
// and 18 "FMAP0I17.IMG" and "FMAP0I18.IMG" (320 x 160: land by climate,
// other regions dim), the travel options "TRAV0I04.IMG", the teleport
// question "TELE00I0.IMG" and the transport window "MOVE00I0.IMG" with its
// greyed rows "MOVE01I0.IMG". The world is laid out as DemoWorld.cpp lays
// it: regions on an 8 x 8 grid of 125 x 62 map pixels, sea elsewhere.
// Palette FMAP_PAL.COL; the words are ours.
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

constexpr int32_t kRegionCount = 62;
constexpr int32_t kCellWidth = 125;
constexpr int32_t kCellHeight = 62;

constexpr uint8_t Ground = 41; // the strips around the map
constexpr uint8_t Sea = 17;
constexpr uint8_t DimLand = 20;
constexpr uint8_t Frame = 3;
constexpr uint8_t Box = 8;
constexpr uint8_t Ink = 3;
constexpr uint8_t HiddenBox = 26;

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

// Land by the climate bands of the demo world.
uint8_t LandColour(int32_t y)
{
    if (y < 124)
        return 8; // mountain
    if (y < 310)
        return 50; // woodlands
    if (y < 372)
        return 55; // mountain woods
    return 62;     // desert
}



const PictureLabelRegistration travelLabels{{
    {"TRAV0I00.IMG", "Exit", {280, 177, 35, 18}, 3, Ink},
    {"TRAV0I03.IMG", "Find", {1, 1, 43, 9}, 2, Ink},
    {"TRAV0I03.IMG", "Here", {1, 12, 43, 9}, 2, Ink},
    {"TRAV01I0.IMG", "Dungeons", {1, 1, 97, 9}, 2, Ink},
    {"TRAV01I0.IMG", "Temples", {1, 12, 97, 9}, 2, Ink},
    {"TRAV01I0.IMG", "Homes", {100, 1, 78, 9}, 2, Ink},
    {"TRAV01I0.IMG", "Towns", {100, 12, 78, 9}, 2, Ink},
    {"TRAV01I1.IMG", "Dungeons", {1, 1, 97, 9}, 2, Ink},
    {"TRAV01I1.IMG", "Temples", {1, 12, 97, 9}, 2, Ink},
    {"TRAV01I1.IMG", "Homes", {100, 1, 78, 9}, 2, Ink},
    {"TRAV01I1.IMG", "Towns", {100, 12, 78, 9}, 2, Ink},
    // The travel options, in the panel's own pixels (it lies at (49, 28)).
    {"TRAV0I04.IMG", "Speed", {1, 12, 108, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Travel by", {114, 12, 108, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Cautious", {11, 23, 98, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Reckless", {11, 33, 98, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Foot or horse", {124, 23, 98, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Ship", {124, 33, 98, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Sleep", {1, 45, 108, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Inns", {11, 55, 98, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Camp out", {124, 55, 98, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Gold:", {50, 68, 46, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Cost:", {20, 78, 46, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Days:", {32, 88, 46, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Begin", {173, 70, 48, 10}, 2, Ink},
    {"TRAV0I04.IMG", "Exit", {173, 84, 48, 10}, 2, Ink},
    {"TELE00I0.IMG", "Teleport to", {5, 3, 161, 10}, 2, Ink},
    {"TELE00I0.IMG", "Yes", {4, 38, 52, 15}, 3, Ink},
    {"TELE00I0.IMG", "No", {115, 38, 52, 15}, 3, Ink},
    {"MOVE00I0.IMG", "Foot", {6, 4, 118, 9}, 2, Ink},
    {"MOVE00I0.IMG", "Horse", {6, 13, 118, 9}, 2, Ink},
    {"MOVE00I0.IMG", "Cart", {6, 22, 118, 9}, 2, Ink},
    {"MOVE00I0.IMG", "Ship", {6, 31, 118, 9}, 2, Ink},
    {"MOVE00I0.IMG", "Exit", {44, 42, 43, 15}, 3, Ink},
    {"MOVE01I0.IMG", "Horse", {1, 9, 120, 9}, 2, DimLand},
    {"MOVE01I0.IMG", "Cart", {1, 18, 120, 9}, 2, DimLand},
    {"MOVE01I0.IMG", "Ship", {1, 27, 120, 9}, 2, DimLand},
}};

// The overview and its picker: overview pixel (x, 12 + v) shows map pixel
// (x x 1000 / 320, v x 500 / 160).
void BuildOverview(const fs::path& folder)
{
    DemoCanvas overview(320, 200, Ground);
    DemoCanvas picker(320, 200, 0);
    for (int y = 12; y < 172; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const int mx = x * 1000 / 320;
            const int my = (y - 12) * 500 / 160;
            const int region = RegionAt(mx, my);
            if (region < 0)
            {
                overview.Set(x, y, Sea);
                continue;
            }
            overview.Set(x, y, LandColour(my));
            picker.Set(x, y, static_cast<uint8_t>(128 + region));
        }
    overview.FramedBox(278, 175, 39, 22, Box, Frame);
    WriteImgPicture(folder, "TRAV0I00.IMG", overview);
    WriteImgPicture(folder, "TRAV0I01.IMG", picker, false);
}

void BuildButtons(const fs::path& folder)
{
    DemoCanvas findHere(45, 22, Ground);
    findHere.FramedBox(0, 0, 45, 11, Box, Frame);
    findHere.FramedBox(0, 11, 45, 11, Box, Frame);
    WriteImgPicture(folder, "TRAV0I03.IMG", findHere);
    for (const auto& [name, fill] : {std::pair<const char*, uint8_t>{"TRAV01I0.IMG", Box},
                                     std::pair<const char*, uint8_t>{"TRAV01I1.IMG", HiddenBox}})
    {
        DemoCanvas filters(179, 22, Ground);
        filters.FramedBox(0, 0, 99, 11, fill, Frame);
        filters.FramedBox(0, 11, 99, 11, fill, Frame);
        filters.FramedBox(99, 0, 80, 11, fill, Frame);
        filters.FramedBox(99, 11, 80, 11, fill, Frame);
        WriteImgPicture(folder, name, filters);
    }
    // Down, up, right, left: a framed box with a wedge pointing that way.
    const char* arrows[4] = {"TRAVAI05.IMG", "TRAVBI05.IMG", "TRAVCI05.IMG", "TRAVDI05.IMG"};
    for (int a = 0; a < 4; ++a)
    {
        DemoCanvas arrow(22, 20, Ground);
        arrow.FramedBox(0, 0, 22, 20, Box, Frame);
        for (int i = 0; i < 6; ++i)
        {
            const int span = 2 * (6 - i) - 1;
            switch (a)
            {
            case 0: arrow.Fill(11 - (6 - i) + 1, 7 + i, span, 1, Ink); break;
            case 1: arrow.Fill(11 - (6 - i) + 1, 12 - i, span, 1, Ink); break;
            case 2: arrow.Fill(8 + i, 10 - (6 - i) + 1, 1, span, Ink); break;
            default: arrow.Fill(13 - i, 10 - (6 - i) + 1, 1, span, Ink); break;
            }
        }
        WriteImgPicture(folder, arrows[a], arrow, false);
    }
    // The region border: a frame over the map area, clear (index 0) inside.
    DemoCanvas border(320, 160, 0);
    border.Outline(0, 0, 320, 160, Frame);
    border.Outline(1, 1, 318, 158, Box);
    WriteImgPicture(folder, "MBRD00I0.IMG", border, false);
}

// A region's map: its own land by climate, other regions' land dim, sea.
void BuildRegionMap(const fs::path& folder, int region, int offsetX, int offsetY)
{
    DemoCanvas map(320, 160, Ground);
    for (int r = 0; r < 160; ++r)
        for (int c = 0; c < 320; ++c)
        {
            const int x = offsetX + c;
            const int y = offsetY + r;
            const int at = RegionAt(x, y);
            map.Set(c, r, at < 0 ? Sea : at == region ? LandColour(y) : DimLand);
        }
    WriteImgPicture(folder, "FMAP0I" + std::to_string(region) + ".IMG", map, false);
}

void BuildPopups(const fs::path& folder)
{
    DemoCanvas options(223, 97, Ground);
    options.Outline(0, 0, 223, 97, Frame);
    // Each option's box; its caption starts one pixel right of the box.
    for (const auto& [x, y] : {std::pair{1, 23}, {1, 33}, {114, 23}, {114, 33}, {1, 55}, {114, 55}})
        options.Outline(x + 2, y + 1, 7, 7, Frame);
    options.FramedBox(173, 70, 48, 10, Box, Frame);
    options.FramedBox(173, 84, 48, 10, Box, Frame);
    WriteImgPicture(folder, "TRAV0I04.IMG", options);

    DemoCanvas teleport(171, 57, Ground);
    teleport.Outline(0, 0, 171, 57, Frame);
    teleport.Fill(5, 15, 161, 8, Box);
    teleport.FramedBox(4, 38, 52, 15, Box, Frame);
    teleport.FramedBox(115, 38, 52, 15, Box, Frame);
    WriteImgPicture(folder, "TELE00I0.IMG", teleport);

    DemoCanvas transport(130, 60, Ground);
    transport.Outline(0, 0, 130, 60, Frame);
    transport.FramedBox(44, 42, 43, 15, Box, Frame);
    WriteImgPicture(folder, "MOVE00I0.IMG", transport);
    DemoCanvas greyed(122, 36, Box);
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
