#pragma once

#include "engine/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace km::fixtures {

// A small built-in sheet "linux_buttons" of our own: four 8 x 8 pictures in
// a row ("button_blank" grey, "knob" white, "jump" red, "escape" blue).
inline void RegisterTouchSheet()
{
    const std::vector<Color32> colours{{128, 128, 128, 255}, {255, 255, 255, 255}, {200, 30, 30, 255}, {30, 30, 200, 255}};
    std::vector<Color32> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.push_back(colours[static_cast<size_t>(x / 8)]);
    Resources::Register("linux_buttons.png", Image::EncodePng(32, 8, pixels));
    Resources::RegisterText("linux_buttons.json", R"({"sprites": {
        "button_blank": {"x": 0, "y": 0, "width": 8, "height": 8},
        "knob": {"x": 8, "y": 0, "width": 8, "height": 8},
        "jump": {"x": 16, "y": 0, "width": 8, "height": 8},
        "escape": {"x": 24, "y": 0, "width": 8, "height": 8}}})");
}

} // namespace km::fixtures
