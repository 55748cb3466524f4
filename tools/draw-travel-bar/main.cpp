// draw-travel-bar OUT_FOLDER: draws the travel control bar "TOcontrolUI.png"
// (320 x 27) of the travel extension's package: a wooden bar with the
// destination slot, the speed box and the map, camp and exit buttons, each
// marked with a small sign of our own.

#include "engine/math/Color32.h"
#include "engine/render/Image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 27;

struct Canvas
{
    std::vector<km::Color32> pixels = std::vector<km::Color32>(Width * Height, km::Color32(92, 62, 36, 255));

    // y counts from the top; the pixels are stored bottom row first.
    void Set(int x, int y, km::Color32 colour)
    {
        if (x >= 0 && x < Width && y >= 0 && y < Height)
            pixels[static_cast<size_t>((Height - 1 - y) * Width + x)] = colour;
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
    const std::vector<uint8_t> png = km::Image::EncodePng(Width, Height, canvas.pixels);
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "TOcontrolUI.png";
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file)
    {
        std::fprintf(stderr, "draw-travel-bar: cannot write %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
