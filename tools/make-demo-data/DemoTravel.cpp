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
#include "DemoData.h"
#include "DemoLabels.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/ImgFileWriter.h"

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

struct Canvas
{
    int width;
    int height;
    std::vector<uint8_t> pixels;

    Canvas(int w, int h, uint8_t ground = Ground) : width(w), height(h), pixels(static_cast<size_t>(w * h), ground) {}

    uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    void Fill(int x0, int y0, int w, int h, uint8_t index)
    {
        for (int y = y0; y < y0 + h && y < height; ++y)
            for (int x = x0; x < x0 + w && x < width; ++x)
                At(x, y) = index;
    }
    void Outline(int x0, int y0, int w, int h, uint8_t index)
    {
        Fill(x0, y0, w, 1, index);
        Fill(x0, y0 + h - 1, w, 1, index);
        Fill(x0, y0, 1, h, index);
        Fill(x0 + w - 1, y0, 1, h, index);
    }
    void FramedBox(int x0, int y0, int w, int h, uint8_t fill = Box)
    {
        Fill(x0, y0, w, h, fill);
        Outline(x0, y0, w, h, Frame);
    }
};

void WriteImg(const fs::path& folder, const std::string& name, Canvas& canvas, bool labels = true)
{
    if (labels)
        StampLabels(name, canvas.pixels, canvas.width, canvas.height);
    fixtures::ImgFileWriter img;
    img.width = static_cast<int16_t>(canvas.width);
    img.height = static_cast<int16_t>(canvas.height);
    img.pixels = canvas.pixels;
    fixtures::WriteFile(folder / name, img.Build());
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
    {"TRAV0I04.IMG", "Cautious", {9, 23, 100, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Reckless", {9, 33, 100, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Foot or horse", {122, 23, 100, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Ship", {122, 33, 100, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Sleep", {1, 45, 108, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Inns", {9, 55, 100, 9}, 2, Ink, LabelAlign::Left},
    {"TRAV0I04.IMG", "Camp out", {122, 55, 100, 9}, 2, Ink, LabelAlign::Left},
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
    Canvas overview(320, 200);
    Canvas picker(320, 200, 0);
    for (int y = 12; y < 172; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const int mx = x * 1000 / 320;
            const int my = (y - 12) * 500 / 160;
            const int region = RegionAt(mx, my);
            if (region < 0)
            {
                overview.At(x, y) = Sea;
                continue;
            }
            overview.At(x, y) = LandColour(my);
            picker.At(x, y) = static_cast<uint8_t>(128 + region);
        }
    overview.FramedBox(278, 175, 39, 22);
    WriteImg(folder, "TRAV0I00.IMG", overview);
    WriteImg(folder, "TRAV0I01.IMG", picker, false);
}

void BuildButtons(const fs::path& folder)
{
    Canvas findHere(45, 22);
    findHere.FramedBox(0, 0, 45, 11);
    findHere.FramedBox(0, 11, 45, 11);
    WriteImg(folder, "TRAV0I03.IMG", findHere);
    for (const auto& [name, fill] : {std::pair<const char*, uint8_t>{"TRAV01I0.IMG", Box},
                                     std::pair<const char*, uint8_t>{"TRAV01I1.IMG", HiddenBox}})
    {
        Canvas filters(179, 22);
        filters.FramedBox(0, 0, 99, 11, fill);
        filters.FramedBox(0, 11, 99, 11, fill);
        filters.FramedBox(99, 0, 80, 11, fill);
        filters.FramedBox(99, 11, 80, 11, fill);
        WriteImg(folder, name, filters);
    }
    // Down, up, right, left: a framed box with a wedge pointing that way.
    const char* arrows[4] = {"TRAVAI05.IMG", "TRAVBI05.IMG", "TRAVCI05.IMG", "TRAVDI05.IMG"};
    for (int a = 0; a < 4; ++a)
    {
        Canvas arrow(22, 20);
        arrow.FramedBox(0, 0, 22, 20);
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
        WriteImg(folder, arrows[a], arrow, false);
    }
    // The region border: a frame over the map area, clear (index 0) inside.
    Canvas border(320, 160, 0);
    border.Outline(0, 0, 320, 160, Frame);
    border.Outline(1, 1, 318, 158, Box);
    WriteImg(folder, "MBRD00I0.IMG", border, false);
}

// A region's map: its own land by climate, other regions' land dim, sea.
void BuildRegionMap(const fs::path& folder, int region, int offsetX, int offsetY)
{
    Canvas map(320, 160);
    for (int r = 0; r < 160; ++r)
        for (int c = 0; c < 320; ++c)
        {
            const int x = offsetX + c;
            const int y = offsetY + r;
            const int at = RegionAt(x, y);
            map.At(c, r) = at < 0 ? Sea : at == region ? LandColour(y) : DimLand;
        }
    WriteImg(folder, "FMAP0I" + std::to_string(region) + ".IMG", map, false);
}

void BuildPopups(const fs::path& folder)
{
    Canvas options(223, 97);
    options.Outline(0, 0, 223, 97, Frame);
    for (const auto& [x, y] : {std::pair{1, 23}, {1, 33}, {114, 23}, {114, 33}, {1, 55}, {114, 55}})
        options.Outline(x + 2, y + 1, 7, 7, Frame);
    options.FramedBox(173, 70, 48, 10);
    options.FramedBox(173, 84, 48, 10);
    WriteImg(folder, "TRAV0I04.IMG", options);

    Canvas teleport(171, 57);
    teleport.Outline(0, 0, 171, 57, Frame);
    teleport.Fill(5, 15, 161, 8, Box);
    teleport.FramedBox(4, 38, 52, 15);
    teleport.FramedBox(115, 38, 52, 15);
    WriteImg(folder, "TELE00I0.IMG", teleport);

    Canvas transport(130, 60);
    transport.Outline(0, 0, 130, 60, Frame);
    transport.FramedBox(44, 42, 43, 15);
    WriteImg(folder, "MOVE00I0.IMG", transport);
    Canvas greyed(122, 36, Box);
    WriteImg(folder, "MOVE01I0.IMG", greyed);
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
