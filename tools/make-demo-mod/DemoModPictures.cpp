/*
 * Draws two replacement pictures pixel by pixel and saves them as PNG files, the title menu with a
 * small XML file beside it. Each drawing function fills a Picture in memory from back to front, so
 * a later call paints over an earlier one, and writes it out last. Words are built from a five by
 * seven letter grid, and a letter missing from it stops the run with an exception. Nothing is
 * random, so each run draws the same pixels.
 */
#include "DemoModPictures.h"

#include "engine/math/Color32.h"
#include "engine/render/Image.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {
namespace {

namespace fs = std::filesystem;

// A picture drawn top row first (as it is seen); written bottom row first.
struct Picture
{
    int width, height;
    std::vector<Color32> pixels;

    Picture(int w, int h, Color32 fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}

    void Set(int x, int y, Color32 c)
    {
        // Pixels outside the picture are dropped, so shapes may hang over an edge. The row is
        // flipped here: in a picture 400 high, y 0 lands in stored row 399.
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>((height - 1 - y) * width + x)] = c;
    }
    void Fill(int x, int y, int w, int h, Color32 c)
    {
        // Clipping is left to Set, pixel by pixel; a width or height of zero or less draws
        // nothing.
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Set(i, j, c);
    }
    void Write(const fs::path& path) const
    {
        const std::vector<uint8_t> bytes = Image::EncodePng(width, height, pixels);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened also ends up here, since the stream is then already in a
        // failed state.
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
};

// Capital letters of a 5 x 7 grid, one row of five bits per line.
uint8_t GlyphRow(char letter, int row)
{
    // The 19 has to grow with the list. A size larger than the list would compile and leave blank
    // entries at the end.
    static const std::array<std::pair<char, std::array<uint8_t, 7>>, 19> glyphs = {{
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
        {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
        {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
        {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
        {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
        {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    }};
    for (const auto& [c, rows] : glyphs)
        if (c == letter)
            return rows[static_cast<size_t>(row)];
    if (letter == ' ')
        return 0;
    // A letter without a glyph would leave a gap in the picture's word.
    throw std::runtime_error(std::string("the title menu's letters have no glyph for '") + letter + "'");
}

// Text in capitals, each grid cell `scale` pixels, centred in the box.
void Text(Picture& picture, std::string_view text, int x, int y, int w, int h, int scale, Color32 ink)
{
    // Five columns of ink and one empty column between letters.
    const int advance = 6 * scale;
    // The added scale takes back the gap after the last letter. "EXIT" at scale 2 in the box at x
    // 250, 82 wide: (82 - 48 + 2) / 2 = 18, so it starts at 268 with 18 pixels free on both sides.
    const int left = x + (w - static_cast<int>(text.size()) * advance + scale) / 2;
    const int top = y + (h - 7 * scale) / 2;
    // Bit 0x10 is the leftmost column, and each set bit becomes a square of scale by scale pixels.
    for (size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (GlyphRow(text[i], row) & (0x10 >> col))
                    picture.Fill(left + static_cast<int>(i) * advance + col * scale, top + row * scale, scale, scale,
                                 ink);
}

// Hangs a paper lantern 18 rows high, symmetric about cx, with `top` as its first glowing row. The
// cord reaches 14 pixels above that.
void Lantern(Picture& picture, int cx, int top, Color32 glow)
{
    picture.Fill(cx, top - 14, 1, 14, Color32(40, 30, 20, 255));
    // The width steps down by two every three rows: 13, 11, then 9.
    for (int r = 0; r < 9; ++r)
        picture.Fill(cx - 6 + r / 3, top + r, 13 - 2 * (r / 3), 1, glow);
    // The lower half steps the other way, 5, 7, then 9 pixels wide.
    for (int r = 9; r < 18; ++r)
        picture.Fill(cx - 4 + (17 - r) / 3, top + r, 9 - 2 * ((17 - r) / 3), 1, glow);
}

void WriteTitleMenu(const fs::path& folder)
{
    // Twice the classic 320 x 200: a night sky over the fair's tents.
    Picture menu(640, 400, Color32(18, 22, 48, 255));
    // The integer steps keep the colours in byte range: at y 399 green is 22 + 39 = 61 and blue is
    // 48 + 49 = 97.
    for (int y = 0; y < 400; ++y)
        menu.Fill(0, y, 640, 1, Color32(18, static_cast<uint8_t>(22 + y / 10), static_cast<uint8_t>(48 + y / 8), 255));
    // The multipliers scatter the stars, and the second modulus keeps them above y 250, clear of
    // the hills.
    for (int i = 0; i < 90; ++i)
        menu.Set((i * 173) % 640, (i * 97) % 250, Color32(230, 230, 200, 255));
    for (int x = 0; x < 640; ++x)
    {
        // The two remainders give a jagged skyline between y 318 and 358, filled down to the
        // bottom edge.
        const int ridge = 330 + ((x * 5) % 29) - ((x * 3) % 13);
        menu.Fill(x, ridge, 1, 400 - ridge, Color32(34, 48, 30, 255));
    }
    // The classic buttons stand in a column centred at x 145.5 (291 here),
    // left of the middle: the title and the lanterns are centred on it.
    constexpr int column = 291;
    // Gives x 40, 110, 472 and 542, in mirrored pairs that stay clear of the buttons, which span x
    // 144 to 437. The remainder varies the height: 40 % 7 = 5 puts the top at 230, 472 % 7 = 3 at
    // 218.
    for (int offset : {-251, -181, 181, 251})
        Lantern(menu, column + offset, 200 + ((column + offset) % 7) * 6, Color32(250, 170, 60, 255));
    Text(menu, "KORVANMERE", column - 280, 18, 560, 50, 4, Color32(240, 200, 90, 255));

    // The classic buttons (72, 45, 147, 15), (72, 99, 147, 15) and (125, 145, 41, 15), doubled.
    struct Button
    {
        int x, y, w, h;
        const char* label;
    };
    // These boxes have to stay at twice the classic ones, or the painted buttons no longer match
    // where the classic menu has them.
    for (const Button& b : {Button{144, 90, 294, 30, "LOAD GAME"}, Button{144, 198, 294, 30, "NEW CHARACTER"},
                            Button{250, 290, 82, 30, "EXIT"}})
    {
        // The face goes first, because the light top edge, the dark bottom edge and the label are
        // painted over it.
        menu.Fill(b.x, b.y, b.w, b.h, Color32(120, 40, 30, 255));
        menu.Fill(b.x, b.y, b.w, 2, Color32(250, 170, 60, 255));
        menu.Fill(b.x, b.y + b.h - 2, b.w, 2, Color32(60, 20, 15, 255));
        Text(menu, b.label, b.x, b.y, b.w, b.h, 2, Color32(250, 230, 170, 255));
    }
    menu.Write(folder / "PICK03I0.IMG.png");
    // States the classic size, not the 640 x 400 pixels of the PNG.
    std::ofstream(folder / "PICK03I0.IMG.xml") << "<info>\n  <width>320</width>\n  <height>200</height>\n</info>\n";
}

void WriteTavernWall(const fs::path& folder)
{
    // Timber framing over lime-washed plaster, 128 pixels square.
    Picture wall(128, 128, Color32(214, 200, 170, 255));
    for (int i = 0; i < 128 * 128 / 9; ++i)
        wall.Set((i * 37) % 128, (i * 61) % 128, Color32(200, 186, 156, 255));
    const Color32 timber(88, 58, 34, 255);
    // The beams come after the specks, so that the timber covers them.
    wall.Fill(0, 0, 128, 8, timber);
    wall.Fill(0, 120, 128, 8, timber);
    wall.Fill(0, 0, 8, 128, timber);
    wall.Fill(120, 0, 8, 128, timber);
    wall.Fill(60, 0, 8, 128, timber);
    for (int i = 0; i < 112; ++i)
    {
        // The braces move one pixel sideways every two rows. The left one runs from x 8 to 63 and
        // the right one from 116 to 61, so both end at the foot of the middle post.
        wall.Fill(8 + i / 2, 8 + i, 4, 1, timber);
        wall.Fill(116 - i / 2, 8 + i, 4, 1, timber);
    }
    wall.Write(folder / "340_1-0.png");
}

} // namespace

void WriteDemoModPictures(const fs::path& folder)
{
    // The folder has to exist before the writers run, as an output stream does not create it.
    const fs::path textures = folder / "Textures";
    fs::create_directories(textures);
    WriteTitleMenu(textures);
    WriteTavernWall(textures);
}

} // namespace km::demo
