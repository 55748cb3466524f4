// The interface's own control pictures (the check box, the slider thumb
// and the scroll-bar thumb pieces, the pause menu's menu icon, the controls
// screen's advanced-controls button and the travel popup's mark), the
// start-up background and the touch controls' sprite sheet. The
// control pictures are white and grey so that the controls' tints colour
// them; the controls take their sizes in native units from them. The two
// buttons are shown untinted.
#include "ControlPictures.h"
#include "TouchButtonSheet.h"

#include "engine/AtomicFile.h"
#include "engine/math/Color32.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using km::Color32;

constexpr Color32 Clear{0, 0, 0, 0};
constexpr Color32 Light{255, 255, 255, 255};
constexpr Color32 Mid{208, 208, 208, 255};
constexpr Color32 Dark{150, 150, 150, 255};
constexpr Color32 Ink{243, 239, 44, 255};
constexpr Color32 Ground{36, 36, 36, 255};

// A picture given row by row from the top, one character a pixel:
// '.' clear, 'L' light, 'M' mid, 'D' dark, 'Y' the interface's yellow
// text ink, 'G' a dark ground.
struct Picture
{
    const char* name;
    std::vector<std::string> rows;
};

Color32 ColorOf(char c)
{
    switch (c)
    {
    case 'L':
        return Light;
    case 'M':
        return Mid;
    case 'D':
        return Dark;
    case 'Y':
        return Ink;
    case 'G':
        return Ground;
    case 'V':
        return Color32(85, 117, 48, 255); // the travel popup's green mark
    default:
        return Clear;
    }
}

// 5 x 7 capitals for the button words.
const char* GlyphRows(char c)
{
    switch (c)
    {
    case 'A': return ".###./#...#/#...#/#####/#...#/#...#/#...#";
    case 'C': return ".###./#...#/#..../#..../#..../#...#/.###.";
    case 'D': return "###../#..#./#...#/#...#/#...#/#..#./###..";
    case 'E': return "#####/#..../#..../####./#..../#..../#####";
    case 'N': return "#...#/##..#/#.#.#/#..##/#...#/#...#/#...#";
    case 'V': return "#...#/#...#/#...#/#...#/.#.#./.#.#./..#..";
    default: return "...../...../...../...../...../...../.....";
    }
}

// A button of `width` x `height` on a dark ground with a mid-grey frame and
// the word centred in yellow.
std::vector<std::string> WordButton(const std::string& word, int width, int height)
{
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), 'G'));
    for (int x = 0; x < width; ++x)
        rows.front()[static_cast<size_t>(x)] = rows.back()[static_cast<size_t>(x)] = 'M';
    for (auto& row : rows)
        row.front() = row.back() = 'M';
    const int wordWidth = static_cast<int>(word.size()) * 6 - 1;
    const int left = (width - wordWidth) / 2;
    const int top = (height - 7) / 2;
    for (size_t i = 0; i < word.size(); ++i)
    {
        const std::string art = GlyphRows(word[i]);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (art[static_cast<size_t>(y * 6 + x)] == '#')
                    rows[static_cast<size_t>(top + y)][static_cast<size_t>(left + static_cast<int>(i) * 6 + x)] = 'Y';
    }
    return rows;
}

// The menu icon: three white bars on a clear 20 x 20.
std::vector<std::string> MenuIcon()
{
    std::vector<std::string> rows(20, std::string(20, '.'));
    for (int bar = 0; bar < 3; ++bar)
        for (int y = 4 + bar * 5; y < 6 + bar * 5; ++y)
            rows[static_cast<size_t>(y)] = std::string(3, '.') + std::string(14, 'L') + std::string(3, '.');
    return rows;
}

// The setup wizard's backdrop before any classic data is there: a dark sky
// over the ground with a light horizon, 320 x 200 (its words are the wizard's own).
std::vector<std::string> StartupBackground()
{
    std::vector<std::string> rows(200, std::string(320, 'D'));
    for (int y = 120; y < 200; ++y)
        rows[static_cast<size_t>(y)] = std::string(320, 'G');
    rows[119] = std::string(320, 'M');
    return rows;
}

const std::vector<Picture>& Pictures()
{
    static const std::vector<Picture> pictures = {
        // A 6 x 6 frame; checked, with a 2 x 2 mark in the middle.
        {"checkbox_unchecked", {"LLLLLL", "L....L", "L....L", "L....L", "L....L", "LLLLLL"}},
        {"checkbox_checked", {"LLLLLL", "L....L", "L.LL.L", "L.LL.L", "L....L", "LLLLLL"}},
        // The slider thumb: rounded ends 2 wide, a body 1 wide, 4 high.
        {"HSliderThumbLeft", {".L", "LM", "LM", ".D"}},
        {"HSliderThumbBody", {"L", "M", "M", "D"}},
        {"HSliderThumbRight", {"L.", "MD", "MD", "D."}},
        // The scroll-bar thumb: caps 2 high, a body 1 high, 4 wide.
        {"vScrollThumbTop", {".LL.", "LMMD"}},
        {"vScrollThumbBody", {"LMMD"}},
        {"vScrollThumbBottom", {"LMMD", ".DD."}},
        // The pause menu's menu button, and the controls screen's button of the advanced controls.
        {"hamburger_button", MenuIcon()},
        {"advanced_controls_button", WordButton("ADVANCED", 80, 10)},
        // The travel popup's mark of a chosen option: a green square with a light corner.
        {"GreenCheckbox", {"LVVVV", "VVVVV", "VVVVV", "VVVVV", "VVVVV"}},
        // The setup wizard's background.
        {"StartupBackground2", StartupBackground()},
    };
    return pictures;
}

std::vector<uint8_t> Encode(const Picture& picture)
{
    const auto height = static_cast<int32_t>(picture.rows.size());
    const auto width = static_cast<int32_t>(picture.rows.front().size());
    // Image keeps the bottom row first.
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(width * height));
    for (int32_t row = height - 1; row >= 0; --row)
        for (char c : picture.rows[static_cast<size_t>(row)])
            pixels.push_back(ColorOf(c));
    return km::Image::EncodePng(width, height, pixels);
}

} // namespace

bool DrawControlPictures(const std::filesystem::path& folder, std::string& error)
{
    for (const Picture& picture : Pictures())
    {
        if (!km::AtomicFile::TryWrite(folder / (std::string(picture.name) + ".png"), Encode(picture), error))
            return false;
    }
    return WriteTouchButtonSheet(folder, error);
}
