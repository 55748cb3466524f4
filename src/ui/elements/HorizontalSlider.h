#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/elements/ThumbDrag.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class TextLabel;
class Texture2D;

// A horizontal scroll bar or value slider: a track of TotalUnits units
// with a thumb DisplayUnits long at ScrollIndex (0 to total - display),
// which the mouse drags, a click beside it pages by one thumb length and
// the wheel steps by one unit. With an indicator (SetIndicator) it is a
// value slider: whole numbers, tenths (shown with one decimal and group
// separators, "1,234.5") or choices from a list, the value being
// ScrollIndex + MinValue and the track growing to hold the whole range;
// the indicator label shows the value beside the track.
//
// The thumb is three built-in pictures ("HSliderThumbLeft",
// "HSliderThumbBody", "HSliderThumbRight": the ends keep their width in
// native units, the body stretches), tinted, at least 10 pixels wide; it
// and the indicator show only while the track is longer than the thumb.
// Every index change but Reset raises OnScroll, also when the index stays.
// A track without units (TotalUnits 0 or less) or without width moves
// nothing on a drag or click. Main thread only.
class HorizontalSlider : public BaseScreenComponent
{
public:
    enum class Mode : int32_t
    {
        ScrollBar = 0,
        IntSlider = 1,
        FloatSlider = 2,
        MultipleChoices = 3,
    };

    static constexpr const char* leftPictureName = "HSliderThumbLeft";
    static constexpr const char* bodyPictureName = "HSliderThumbBody";
    static constexpr const char* rightPictureName = "HSliderThumbRight";
    // The narrowest thumb, in pixels.
    static constexpr float minThumbWidth = 10.0f;

    HorizontalSlider();
    ~HorizontalSlider() override;

    // --- the track ---
    int32_t TotalUnits() const { return totalUnits; }
    void SetTotalUnits(int32_t value) { totalUnits = value; }
    int32_t DisplayUnits() const { return displayUnits; }
    // Outside ScrollBar mode the track grows with it to hold the range.
    void SetDisplayUnits(int32_t value);
    int32_t ScrollIndex() const { return scrollIndex; }
    // Clamped to 0 .. max(0, total - display); the indicator shows the new
    // value; OnScroll is raised.
    void SetScrollIndex(int32_t value);
    // The three numbers as given: no clamp, no indicator text, no event.
    void Reset(int32_t display, int32_t total, int32_t index);
    bool DraggingThumb() const { return thumbDrag.Dragging(); }
    // Where the thumb was last drawn, in the slider's native units.
    const Rect& ThumbRect() const { return thumbRect; }
    // The thumb's tint; white when none.
    const std::optional<Color>& TintColor() const { return tintColor; }
    void SetTintColor(std::optional<Color> value) { tintColor = value; }

    // --- the value ---
    Mode SliderMode() const { return mode; }
    int32_t MinValue() const { return minValue; }
    int32_t MaxValue() const { return maxValue; }
    const std::vector<std::string>& Items() const { return items; }
    // ScrollIndex + MinValue (tenths in FloatSlider mode).
    int32_t Value() const { return scrollIndex + minValue; }
    void SetValue(int32_t value) { SetScrollIndex(value - minValue); }
    // The value, divided by 10 in FloatSlider mode.
    float GetValue() const;
    // Times 10 in FloatSlider mode, to the nearest whole number (halves to even).
    void SetValue(float value);

    // --- the indicator ---
    TextLabel* Indicator() const { return indicator.get(); }
    // Whole numbers from min to max, at start.
    void SetIndicator(int32_t min, int32_t max, int32_t start);
    // Tenths: each number times 10 to the nearest whole number (halves to even).
    void SetIndicator(float min, float max, float start);
    // One of the items, the selected one first.
    void SetIndicator(std::vector<std::string> choices, int32_t selected);
    // Back to a plain scroll bar, without indicator.
    void RemoveIndicator();
    // The indicator `offset` units right of the track (offset >= 0) or at
    // `offset` from its left edge (offset < 0).
    void SetIndicatorOffset(int32_t offset);
    // What the indicator shows for the current index.
    std::string IndicatorText() const;
    // Tenths as a number with one decimal, '-' for minus, '.' before the
    // decimal and ',' between groups of three digits: 12345 -> "1,234.5".
    static std::string FormatTenths(int32_t tenths);

    // --- per frame ---
    // Mouse, then the thumb drag.
    void Update() override;
    // Background, then (while the track is longer than the thumb) the
    // thumb and the indicator.
    void Draw() override;

    Event<> OnScroll;

protected:
    // Left of the thumb one thumb length back, right of it one on.
    void MouseClick(Vector2 clickPosition) override;
    void MouseScrollUp() override;
    void MouseScrollDown() override;

private:
    void SetUp(int32_t min, int32_t max, int32_t start);
    void DrawThumb();

    std::shared_ptr<Texture2D> hScrollThumbLeft, hScrollThumbBody, hScrollThumbRight;
    int32_t totalUnits = 0;
    int32_t displayUnits = 0;
    int32_t scrollIndex = 0;
    Rect thumbRect;
    Mode mode = Mode::ScrollBar;
    std::shared_ptr<TextLabel> indicator;
    int32_t minValue = 0;
    int32_t maxValue = 0;
    std::vector<std::string> items;
    ThumbDrag thumbDrag{ThumbDrag::Axis::Horizontal};
    std::optional<Color> tintColor;
};

} // namespace km
