// The touch controls' sheet: a blank face, a knob, a ring for sticks and
// the faces of the default layouts' buttons, each with its word painted in
// the demo's own font, three pixels a font pixel.
#include "TouchButtonSheet.h"

#include "DemoFont.h"
#include "engine/AtomicFile.h"
#include "engine/math/Color32.h"
#include "engine/render/Image.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace {

using km::Color32;

// Side of one square face; twelve faces in four columns make a sheet of 448 x 336.
constexpr int Cell = 112;
constexpr int Columns = 4;
constexpr Color32 Ground{52, 58, 72, 255};
constexpr Color32 Rim{214, 214, 222, 255};
constexpr Color32 Ink{243, 239, 44, 255};

struct Face
{
    // The sprite's key in the JSON, written between quotes as it stands, so it must be unique and
    // hold no quote or backslash.
    const char* name;
    const char* word; // empty: no word
    bool round;
};

// The order here sets the cells, left to right and then down: "pad", at index 11, lands in column
// 3 of row 2, at (336, 224).
constexpr Face Faces[] = {
    {"button_blank", "", false}, {"knob", "", true},           {"stick_ring", "", true},
    {"jump", "JUMP", false},     {"activate", "USE", false},   {"swing", "SWING", false},
    {"escape", "PAUSE", false},  {"menu", "MORE", false},      {"inventory", "ITEMS", false},
    {"sheet", "SHEET", false},   {"edit", "EDIT", false},      {"pad", "PAD", true},
};

struct Canvas
{
    int width, height;
    std::vector<Color32> pixels; // row 0 on top
    // Drops points outside the sheet, but not those outside a cell: a word wider than its cell
    // would run into the neighbour.
    void Set(int x, int y, Color32 c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y * width + x)] = c;
    }
};

void DrawFace(Canvas& canvas, int left, int top, const Face& face)
{
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x)
        {
            // Measured from the pixel's middle, so dx runs from -55.5 to 55.5 and the circle comes
            // out symmetric.
            const float dx = x - Cell / 2.0f + 0.5f, dy = y - Cell / 2.0f + 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            bool inside = true, rim = false;
            if (face.round)
            {
                // The disc ends at radius 55 and its rim starts at 51; the corners beyond keep the
                // canvas's transparent pixels.
                inside = r < Cell / 2.0f - 1;
                rim = r >= Cell / 2.0f - 5;
            }
            else
                rim = x < 4 || y < 4 || x >= Cell - 4 || y >= Cell - 4;
            if (inside)
                canvas.Set(left + x, top + y, rim ? Rim : Ground);
        }
    const std::string_view word = face.word;
    if (word.empty())
        return;
    constexpr int Font = 3;
    // Short words are drawn larger: JUMP gets 4 pixels a font pixel, SWING gets 3.
    const int scale = word.size() <= 4 ? 4 : 3;
    const int width = km::demo::DemoTextWidth(Font, word) * scale;
    int x = left + (Cell - width) / 2;
    // Centres eight font rows, not the glyph's sixteen: at scale 4 the word starts (112 - 32) / 2
    // = 40 pixels down the cell.
    const int y0 = top + (Cell - 8 * scale) / 2;
    for (const char c : word)
    {
        const km::demo::DemoGlyph glyph = km::demo::DemoFontGlyph(Font, static_cast<unsigned char>(c));
        // Bit 15 of a row is its leftmost column, so the mask moves right as `col` grows.
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < glyph.width; ++col)
                if (glyph.rows[static_cast<size_t>(row)] & (0x8000 >> col))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            canvas.Set(x + col * scale + sx, y0 + row * scale + sy, Ink);
        x += (glyph.width + 1) * scale;
    }
}

} // namespace

bool WriteTouchButtonSheet(const std::filesystem::path& folder, std::string& error)
{
    constexpr int count = static_cast<int>(std::size(Faces));
    const int rows = (count + Columns - 1) / Columns;
    Canvas canvas{Cell * Columns, Cell * rows, {}};
    canvas.pixels.assign(static_cast<size_t>(canvas.width * canvas.height), Color32{0, 0, 0, 0});
    std::string json = "{\n  \"sprites\": {";
    for (int i = 0; i < count; ++i)
    {
        const int left = (i % Columns) * Cell, top = (i / Columns) * Cell;
        DrawFace(canvas, left, top, Faces[i]);
        json += std::string(i ? "," : "") + "\n    \"" + Faces[i].name + "\": {\"x\": " + std::to_string(left) +
                ", \"y\": " + std::to_string(top) + ", \"width\": " + std::to_string(Cell) +
                ", \"height\": " + std::to_string(Cell) + "}";
    }
    json += "\n  }\n}\n";
    std::vector<Color32> bottomUp;
    bottomUp.reserve(canvas.pixels.size());
    // The canvas keeps its top row first but the encoder takes the bottom row first, so the rows
    // are turned over here. The JSON's y still counts from the top.
    for (int y = canvas.height - 1; y >= 0; --y)
        for (int x = 0; x < canvas.width; ++x)
            bottomUp.push_back(canvas.pixels[static_cast<size_t>(y * canvas.width + x)]);
    const std::vector<uint8_t> png = km::Image::EncodePng(canvas.width, canvas.height, bottomUp);
    const std::vector<uint8_t> text(json.begin(), json.end());
    // The JSON is tried only once the picture is written; if it then fails, the new picture stays
    // in the folder.
    return km::AtomicFile::TryWrite(folder / "linux_buttons.png", png, error) &&
           km::AtomicFile::TryWrite(folder / "linux_buttons.json", text, error);
}
