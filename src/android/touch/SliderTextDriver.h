#pragma once

#include <string>

namespace km {

class CanvasRect;
class CanvasSlider;

// Keeps a caption showing its slider's value in the shortest decimal form
// of a 32-bit float ("0.5", "1", "0.33333334"). Run once a frame.
class SliderTextDriver
{
public:
    CanvasSlider* slider = nullptr;
    CanvasRect* text = nullptr;

    void Update();
    static std::string FloatText(float value);
};

} // namespace km
