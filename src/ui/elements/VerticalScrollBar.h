#pragma once

#include "engine/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/elements/ThumbDrag.h"

#include <cstdint>
#include <memory>

namespace km {

class Texture2D;

// The scroll bar beside lists and scrolling text. It knows three numbers:
// the units of the content (TotalUnits), the units the view shows
// (DisplayUnits) and the first unit shown (ScrollIndex, kept within 0 to
// total - display by every setter but Reset). It draws a thumb of three
// built-in pictures ("vScrollThumbTop", "vScrollThumbBody",
// "vScrollThumbBottom": the caps keep their height in native units, the
// body stretches) whose length and place follow the numbers, at least 10
// pixels long; the thumb can be dragged, a click above or below it pages
// by one view, the wheel steps by one unit. The owner listens to OnScroll
// (raised by every setter but Reset and SetScrollIndexWithoutRaisingScrollEvent,
// also when the index stays) and scrolls its content. A bar without units
// (TotalUnits 0 or less) or without height moves nothing on a drag. Main
// thread only.
class VerticalScrollBar : public BaseScreenComponent
{
public:
    static constexpr const char* topPictureName = "vScrollThumbTop";
    static constexpr const char* bodyPictureName = "vScrollThumbBody";
    static constexpr const char* bottomPictureName = "vScrollThumbBottom";
    // The shortest thumb, in pixels.
    static constexpr float minThumbLength = 10.0f;

    VerticalScrollBar();
    ~VerticalScrollBar() override;

    // Stored as given: no clamp, no event.
    int32_t TotalUnits() const { return totalUnits; }
    void SetTotalUnits(int32_t value) { totalUnits = value; }
    int32_t DisplayUnits() const { return displayUnits; }
    void SetDisplayUnits(int32_t value) { displayUnits = value; }
    int32_t ScrollIndex() const { return scrollIndex; }
    // Clamps, then raises OnScroll.
    void SetScrollIndex(int32_t value);
    void SetScrollIndexWithoutRaisingScrollEvent(int32_t value);
    // The three numbers as given: no clamp, no event.
    void Reset(int32_t display, int32_t total, int32_t index);
    bool DraggingThumb() const { return thumbDrag.Dragging(); }
    // Where the thumb was last drawn, in the bar's native units.
    const Rect& ThumbRect() const { return thumbRect; }

    // Mouse, then the thumb drag.
    void Update() override;
    // Background, then the thumb when the view is smaller than the content.
    void Draw() override;

    Event<> OnScroll;

protected:
    // Above the thumb one view back, below it one view on.
    void MouseClick(Vector2 clickPosition) override;
    void MouseScrollUp() override;
    void MouseScrollDown() override;

private:
    int32_t Clamped(int32_t value) const;

    std::shared_ptr<Texture2D> vScrollThumbTop, vScrollThumbBody, vScrollThumbBottom;
    int32_t totalUnits = 0;
    int32_t displayUnits = 0;
    int32_t scrollIndex = 0;
    Rect thumbRect;
    ThumbDrag thumbDrag{ThumbDrag::Axis::Vertical};
};

} // namespace km
