#pragma once

#include <cstdint>

namespace km::demo {

// The demo palette's index (1 to 255, never the transparent 0) whose colour
// lies nearest the given one: pictures name their colours, not numbers.
uint8_t DemoColour(uint8_t red, uint8_t green, uint8_t blue);

// The colours the demo's interface pictures are drawn in: a dark vellum
// under the game's own yellow text, in timber frames. Gilt keeps a
// contrast of 4.5 to 1 against the vellum and every timber; dark ink only
// against light ground.
namespace ui {
uint8_t Wood();       // frame timber
uint8_t LitWood();    // a lit button's timber (the chosen tab, the pressed row)
uint8_t DarkWood();   // its grain and shadows
uint8_t Parchment();  // panel fill
uint8_t ParchmentSpeck();
uint8_t Ink();        // words on light ground (the map's land)
uint8_t Gilt();       // words on wood and vellum, as the game's yellow
uint8_t DimGilt();    // words of a choice not open now, on dark wood
uint8_t Sea();
uint8_t Land();
uint8_t Coast();
} // namespace ui

} // namespace km::demo
