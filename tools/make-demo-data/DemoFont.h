#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace km::demo {

// The demo's own bitmap fonts: one set of 5 x 8 glyphs drawn in five styles
// ("FONT0000.FNT" to "FONT0004.FNT"). The font files and the words the demo
// paints onto its pictures both come from here, so a painted word looks
// exactly as the game draws the same text with that font.
struct FontStyle
{
    const char* name;
    int scale;       // 1 or 2
    bool bold;       // one extra column of ink to the right
    uint16_t height; // cell height
};

constexpr int DemoFontCount = 5;

// Style of font 0 to 4; throws std::out_of_range otherwise.
const FontStyle& DemoFontStyle(int font);

// One glyph as the font file stores it: its width in pixels and its 16 rows,
// bit 15 the leftmost pixel.
struct DemoGlyph
{
    uint16_t width = 0;
    std::array<uint16_t, 16> rows{};
};

// Glyph of the character code 33 ('!') to 255 in font 0 to 4: our glyphs up
// to '~', a hollow box past it (so a missing character shows).
DemoGlyph DemoFontGlyph(int font, int code);

// Writes the five font files into the folder (the demo's data folder, or
// the game's own fallback fonts for a run without classic data).
void WriteDemoFonts(const std::filesystem::path& folder);

// The font's fixed width, which the game takes for the advance of a space
// (minus one pixel).
uint16_t DemoFontFixedWidth(int font);

// Width in pixels of text laid out as the game's classic font does: each
// glyph's width plus one pixel after it, a space as the fixed width - 1.
int DemoTextWidth(int font, std::string_view text);

} // namespace km::demo
