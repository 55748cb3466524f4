// Drawing helpers of the demo's pictures (see DemoCanvas.h).
#include "DemoCanvas.h"

#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"

namespace km::demo {

// Steps the state in place and returns it, so the sequence depends only on the seed and the number
// of calls. Each shift-and-xor can be undone, so a nonzero state never becomes zero; changing the
// shifts or their order would redraw every seeded picture.
uint32_t DemoNoise::Next()
{
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

DemoCanvas::DemoCanvas(int w, int h, uint8_t fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill)
{
}

void DemoCanvas::Set(int x, int y, uint8_t index)
{
    // Without the x tests, x = -1 would land on the last pixel of the row above. Fill and Speckle
    // rely on this test for rectangles that hang over an edge.
    if (x >= 0 && y >= 0 && x < width && y < height)
        pixels[static_cast<size_t>(y) * width + x] = index;
}

void DemoCanvas::Fill(int x0, int y0, int w, int h, uint8_t index)
{
    // A zero or negative width or height draws nothing.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            Set(x, y, index);
}

void DemoCanvas::Outline(int x, int y, int w, int h, uint8_t index)
{
    Fill(x, y, w, 1, index);
    Fill(x, y + h - 1, w, 1, index);
    Fill(x, y, 1, h, index);
    Fill(x + w - 1, y, 1, h, index);
}

void DemoCanvas::Ellipse(double cx, double cy, double rx, double ry, uint8_t index)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Adding 0.5 measures from the pixel's centre. With cx = 16 and rx = 4, x = 12 gives
            // -0.875 and is inside, while x = 11 gives -1.125 and is outside.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                pixels[static_cast<size_t>(y) * width + x] = index;
        }
}

void DemoCanvas::FramedBox(int x, int y, int w, int h, uint8_t fill, uint8_t frame)
{
    Fill(x, y, w, h, fill);
    Outline(x, y, w, h, frame);
}

void DemoCanvas::Bevel(int x, int y, int w, int h, uint8_t face, uint8_t light, uint8_t dark)
{
    Fill(x, y, w, h, face);
    Fill(x, y, w, 1, light);
    Fill(x, y, 1, h, light);
    // Drawn after the light edges, so the dark ones own the bottom-left and top-right corners.
    Fill(x, y + h - 1, w, 1, dark);
    Fill(x + w - 1, y, 1, h, dark);
}

void DemoCanvas::Speckle(int x0, int y0, int w, int h, uint8_t speck, int oneIn, uint32_t seed)
{
    // A new generator for each call, advanced once per pixel even where Set clips, so the pattern
    // depends on seed, size and oneIn but not on position. oneIn must not be 0, as Below divides
    // by it.
    DemoNoise noise(seed);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (noise.Below(oneIn) == 0)
                Set(x, y, speck);
}

void DemoCanvas::Stamp(std::string_view picture)
{
    StampLabels(picture, pixels, width, height);
}

DemoCanvas FramedScreen(uint32_t seed, int width, int height, int timber)
{
    DemoCanvas canvas(width, height, ui::Parchment());
    canvas.Speckle(0, 0, width, height, ui::ParchmentSpeck(), 9, seed);
    for (int band = 0; band < timber; ++band)
        canvas.Outline(band, band, width - 2 * band, height - 2 * band,
                       band == 0 || band == timber - 1 ? ui::DarkWood() : ui::Wood());
    // Grains only the top beam, between its two dark bands: rows 1 to 4 when timber is 6.
    if (timber > 2)
        canvas.Speckle(1, 1, width - 2, timber - 2, ui::DarkWood(), 6, seed + 1);
    return canvas;
}

void DemoCanvas::EmptySlot(int x, int y, int w, int h, uint32_t seed)
{
    Fill(x, y, w, h, ui::Parchment());
    Speckle(x, y, w, h, ui::ParchmentSpeck(), 5, seed);
    // The rim comes after the speckles, which would otherwise show through it.
    Outline(x, y, w, h, ui::DarkWood());
    Fill(x + 1, y + 1, w - 2, 1, ui::Wood()); // the shadow of the rim
    Fill(x + 1, y + 1, 1, h - 2, ui::Wood());
}

void DemoCanvas::WoodButton(int x, int y, int w, int h, uint32_t seed)
{
    Fill(x, y, w, h, ui::Wood());
    Speckle(x + 1, y + 1, w - 2, h - 2, ui::DarkWood(), 9, seed);
    Fill(x, y, w, 1, ui::Parchment());
    Fill(x, y, 1, h, ui::Parchment());
    Fill(x, y + h - 1, w, 1, ui::DarkWood());
    Fill(x + w - 1, y, 1, h, ui::DarkWood());
}

void DemoCanvas::Well(int x, int y, int w, int h)
{
    FramedBox(x, y, w, h, ui::DarkWood(), ui::Wood());
}

void WriteImgPicture(const std::filesystem::path& folder, const std::string& name, DemoCanvas& canvas, bool labels)
{
    // Stamping changes the caller's canvas, not a copy.
    if (labels)
        canvas.Stamp(name);
    fixtures::ImgFileWriter img;
    img.width = static_cast<int16_t>(canvas.width);
    img.height = static_cast<int16_t>(canvas.height);
    img.pixels = canvas.pixels;
    fixtures::WriteFile(folder / name, img.Build());
}

void WriteFullScreenPicture(const std::filesystem::path& folder, const std::string& name, DemoCanvas& canvas)
{
    canvas.Stamp(name);
    std::vector<uint8_t> sixBit = fixtures::PaletteFileWriter::Distinct().BuildPal();
    // Scales 0-255 down to 0-63, so 255 becomes 63.
    for (auto& b : sixBit)
        b = static_cast<uint8_t>(b / 4);
    fixtures::ImgFileWriter img;
    // No size is written, so the canvas must already be 320 x 200.
    img.withHeader = false;
    img.pixels = canvas.pixels;
    img.palette = sixBit;
    fixtures::WriteFile(folder / name, img.Build());
}

} // namespace km::demo
