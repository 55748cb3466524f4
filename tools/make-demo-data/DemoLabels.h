#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

// Words painted onto the demo's pictures. One table names every picture that
// carries words, each label's text, the rectangle it must fit inside (in the
// picture's own pixels, row 0 on top), its font and its ink; a picture's
// builder calls StampLabels on its pixels once the picture itself is drawn.
// Each demo file registers the labels of its own pictures:
//   static km::demo::PictureLabelRegistration titleLabels{{
//       {"MENU00I0.IMG", "Load", {60, 70, 80, 14}},
//   }};
//
// The rule for every picture of a screen, popup or button:
// - every control the window puts on the picture gets a label whose
//   rectangle is the control's own rectangle, copied from the window's code;
//   captions go beside the fields the game writes into, never over them;
// - the words are ours, short enough to fit (the tool refuses a label that
//   does not), in font 3 for buttons and font 2 for small captions;
// - letters are drawn in the ink of DemoPalette.h (ui::Gilt on the wood and
//   vellum of the interface, as the game's own yellow text; ui::Ink on light
//   ground), and nothing else inside the label's rectangle uses that ink;
// - the picture is written through StampLabels (or DemoCanvas::Stamp).
// DemoLabelsTest then finds each label, as the game's font draws it, inside
// its rectangle, and holds its ink to a contrast of 4.5 to 1 against every
// other colour there, with no test to add; a creation screen's labels also
// stand clear of the window's controls (DemoCreationLayoutTest).
struct LabelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class LabelAlign
{
    Left,
    Centre,
};

struct PictureLabel
{
    // The picture's file name as the game opens it ("MENU00I0.IMG"); a record
    // or frame of a multi-picture file adds "#" and its index ("CHLD00I0.CIF#2").
    std::string picture;
    std::string text;
    LabelRect rect;
    int font = 3;                   // 0 to 4, FONT0000.FNT to FONT0004.FNT
    uint8_t ink = 1;                // palette index of the letters
    LabelAlign align = LabelAlign::Centre; // horizontally; always centred vertically
};

// Every registered label, in registration order.
const std::vector<PictureLabel>& PictureLabels();

struct PictureLabelRegistration
{
    explicit PictureLabelRegistration(std::vector<PictureLabel> labels);
};

// Where the label's first glyph starts (top-left of its cell) inside its
// rectangle; throws std::runtime_error naming picture and text when the
// text does not fit the rectangle.
struct LabelOrigin
{
    int x = 0;
    int y = 0;
};
LabelOrigin PlaceLabel(const PictureLabel& label);

// Paints every label of the picture onto pixels (width x height, row 0 on
// top, one palette index per pixel) with the demo's own glyphs, laid out as
// the game lays out that font. Throws std::runtime_error when a label does
// not fit its rectangle or its rectangle leaves the picture.
void StampLabels(std::string_view picture, std::vector<uint8_t>& pixels, int width, int height);

} // namespace km::demo
