/*
 * Formats the slider's value on each update and writes the caption only when it differs.
 */
#include "android/touch/SliderTextDriver.h"

#include "android/canvas/CanvasRect.h"
#include "android/canvas/CanvasSlider.h"

#include <charconv>

namespace km {

std::string SliderTextDriver::FloatText(float value)
{
    char buffer[32];
    // The shortest form of a float fits easily in 32 characters. No terminator is written, so
    // result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void SliderTextDriver::Update()
{
    if (!slider || !text)
        return;
    std::string shown = FloatText(slider->value());
    if (text->text != shown)
        text->text = std::move(shown);
}

} // namespace km
