// draw-travel-bar OUT_FOLDER: draws the pictures of the travel extension's
// package: the travel control bar "TOcontrolUI.png" (320 x 27), a wooden bar
// with the destination slot, the speed box and the map, camp and exit
// buttons, each marked with a small sign of our own; and the travel map's
// toggle buttons "roadsOff.png" ... "TOportsOn.png", each with its word, lit
// when on.

#include "engine/math/Color32.h"
#include "engine/render/Image.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 27;

struct Canvas
{
    explicit Canvas(int width = Width, int height = Height)
        : width(width), height(height), pixels(static_cast<size_t>(width * height), km::Color32(92, 62, 36, 255))
    {
    }
    int width;
    int height;
    std::vector<km::Color32> pixels;

    // y counts from the top; the pixels are stored bottom row first.
    void Set(int x, int y, km::Color32 colour)
    {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[static_cast<size_t>((height - 1 - y) * width + x)] = colour;
    }
    void Fill(int x, int y, int w, int h, km::Color32 colour)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Set(i, j, colour);
    }
    // A raised button: light top-left edges, dark bottom-right ones.
    void Bevel(int x, int y, int w, int h, km::Color32 face)
    {
        Fill(x, y, w, h, face);
        const km::Color32 light(196, 160, 112, 255);
        const km::Color32 dark(40, 26, 14, 255);
        for (int i = x; i < x + w; ++i)
        {
            Set(i, y, light);
            Set(i, y + h - 1, dark);
        }
        for (int j = y; j < y + h; ++j)
        {
            Set(x, j, light);
            Set(x + w - 1, j, dark);
        }
    }
};

// Capital letters of 3 x 5 pixels, rows from the top, bit 2 the left column.
const std::map<char, std::array<uint8_t, 5>> glyphs{
    {'A', {2, 5, 7, 5, 5}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
    {'I', {7, 2, 2, 2, 7}}, {'K', {5, 5, 6, 5, 5}}, {'M', {5, 7, 7, 5, 5}}, {'O', {2, 5, 5, 5, 2}},
    {'P', {6, 5, 6, 4, 4}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'V', {5, 5, 5, 5, 2}},
};

void Word(Canvas& canvas, const std::string& word, km::Color32 colour)
{
    const int textWidth = static_cast<int>(word.size()) * 4 - 1;
    int x = (canvas.width - textWidth) / 2;
    const int y = (canvas.height - 5) / 2;
    for (char letter : word)
    {
        const auto& rows = glyphs.at(letter);
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (rows[static_cast<size_t>(row)] & (4 >> column))
                    canvas.Set(x + column, y + row, colour);
        x += 4;
    }
}

bool Write(const std::filesystem::path& folder, const std::string& name, const Canvas& canvas)
{
    const std::vector<uint8_t> png = km::Image::EncodePng(canvas.width, canvas.height, canvas.pixels);
    const std::filesystem::path out = folder / name;
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file)
    {
        std::fprintf(stderr, "draw-travel-bar: cannot write %s\n", out.string().c_str());
        return false;
    }
    return true;
}

// A toggle button of the travel map: dark and dim when off, lit when on.
bool ToggleButtons(const std::filesystem::path& folder, const std::string& stem, const std::string& word, int width)
{
    for (bool on : {false, true})
    {
        Canvas button(width, 11);
        button.Bevel(0, 0, width, 11, on ? km::Color32(150, 120, 60, 255) : km::Color32(70, 46, 26, 255));
        Word(button, word, on ? km::Color32(255, 244, 200, 255) : km::Color32(150, 130, 100, 255));
        if (!Write(folder, stem + (on ? "On.png" : "Off.png"), button))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: draw-travel-bar OUT_FOLDER\n");
        return 2;
    }
    Canvas canvas;
    const km::Color32 ink(236, 224, 190, 255);
    // Grain lines along the wood.
    for (int x = 0; x < Width; ++x)
        for (int y = 2; y < Height; y += 6)
            if ((x / 7 + y) % 3 == 0)
                canvas.Set(x, y, km::Color32(80, 52, 30, 255));
    canvas.Bevel(0, 0, Width, Height, km::Color32(104, 70, 40, 255));
    // The destination slot and the speed box.
    canvas.Fill(5, 14, 152, 7, km::Color32(24, 16, 10, 255));
    canvas.Bevel(161, 2, 19, 23, km::Color32(70, 46, 26, 255));
    // Map: a folded sheet.
    canvas.Bevel(183, 3, 45, 21, km::Color32(120, 84, 48, 255));
    for (int i = 0; i < 3; ++i)
        canvas.Fill(195 + i * 7, 8, 6, 11, i % 2 ? km::Color32(210, 196, 150, 255) : ink);
    // Camp: a tent.
    canvas.Bevel(230, 3, 45, 21, km::Color32(120, 84, 48, 255));
    for (int row = 0; row < 11; ++row)
        canvas.Fill(252 - row, 8 + row, row * 2 + 1, 1, ink);
    // Exit: a cross.
    canvas.Bevel(279, 3, 38, 21, km::Color32(120, 84, 48, 255));
    for (int i = 0; i < 11; ++i)
    {
        canvas.Fill(292 + i, 8 + i, 2, 1, ink);
        canvas.Fill(302 - i, 8 + i, 2, 1, ink);
    }
    const std::filesystem::path folder(argv[1]);
    if (!Write(folder, "TOcontrolUI.png", canvas))
        return 1;
    const bool drawn = ToggleButtons(folder, "roads", "ROADS", 47) && ToggleButtons(folder, "tracks", "TRACKS", 47) &&
                       ToggleButtons(folder, "rivers", "RIVERS", 47) &&
                       ToggleButtons(folder, "streams", "STREAMS", 57) && ToggleButtons(folder, "TOports", "PORTS", 45);
    return drawn ? 0 : 1;
}
