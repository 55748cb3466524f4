/*
 * Drives the canvas controls and the helpers around them directly, without a scene or running
 * frames. A test builds controls on the root of one canvas, calls their pointer handlers or
 * setters, and reads back values, captions and sizes. Change callbacks append to one shared list,
 * so that their order and number are compared together. The last two tests leave the controls and
 * check the geometry of turned rectangles and the comparison of points.
 */
#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasDropdown.h"
#include "android/canvas/CanvasSlider.h"
#include "android/canvas/CanvasToggle.h"
#include "android/touch/CanvasUIUtils.h"
#include "android/touch/RotatedImageChildScaler.h"
#include "android/touch/SliderTextDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace km {
namespace {

class CanvasControlsTest : public ::testing::Test
{
protected:
    // The fixed size puts the centre of the screen at (500, 250), from which the press positions
    // below are worked out.
    CanvasControlsTest() { canvas.SetScreenSize(1000, 500); }
    // A press at a screen point.
    static CanvasPointerEvent At(float x, float y)
    {
        CanvasPointerEvent e;
        e.position = {x, y};
        return e;
    }
    Canvas canvas{"Test"};
    std::vector<std::string> seen;
};

TEST_F(CanvasControlsTest, ChangesAreRaisedOnlyForNewValuesAndNotWhenSetQuietly)
{
    CanvasToggle toggle(canvas.root(), "Snap", "Snap");
    CanvasSlider slider(canvas, canvas.root(), "Opacity", 0.0f, 1.0f);
    CanvasDropdown list(canvas, canvas.root(), "Keys");
    auto a = toggle.onValueChanged.Add([this](bool v) { seen.push_back(v ? "on" : "off"); });
    auto b = slider.onValueChanged.Add([this](float v) { seen.push_back(SliderTextDriver::FloatText(v)); });
    auto c = list.onValueChanged.Add([this](int v) { seen.push_back("#" + std::to_string(v)); });
    list.AddOptions({"A", "B", "C"});

    toggle.OnPointerClick({});
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(7.0f); // clamped
    slider.SetValueWithoutNotify(0.5f);
    list.SetValue(2);
    list.SetValue(9); // clamped to the last: unchanged
    list.SetValueWithoutNotify(0);
    // Ten calls leave four entries. The click turns the toggle on and SetIsOn(true) repeats that;
    // 0.25 counts once; 7 is clamped to 1; the list reports 2, and 9 is clamped to that same 2.
    // The quiet setters add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "0.25", "1", "#2"}));
    // Setting quietly skips the callback but not the display: checkmark, caption and fill follow
    // the new values.
    EXPECT_FALSE(toggle.checkmark->active);
    EXPECT_EQ(list.caption->text, "A");
    EXPECT_FLOAT_EQ(slider.fill->anchorMax.x, 0.5f);

    toggle.interactable = false;
    toggle.OnPointerClick({});
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(CanvasControlsTest, PressesSetTheSliderAndWalkTheList)
{
    CanvasSlider slider(canvas, canvas.root(), "Sensitivity", 0.1f, 2.1f); // 220 wide, centred: x 390..610
    // 445 is 55 of 220 units along the track, a quarter, so the value is 0.1 + 0.25 * 2.0 = 0.6.
    // The drag to 2000 lies beyond the right end and is clamped to the maximum.
    slider.OnPointerDown(At(445, 250));
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    slider.OnDrag(At(2000, 250));
    EXPECT_FLOAT_EQ(slider.value(), 2.1f);

    CanvasDropdown list(canvas, canvas.root(), "Type");
    list.OnPointerClick(At(600, 250)); // no options: nothing
    list.AddOptions({"Button", "Joystick", "DPad"});
    // A press right of the centre steps forward and one left of it steps back, wrapping at both
    // ends: 0, 1, 2, 0, then back to 2 and 1. Each press starts from the value the last one left,
    // so the order matters.
    const struct
    {
        float x;
        int expected;
    } presses[] = {{600, 1}, {600, 2}, {600, 0}, {400, 2}, {400, 1}};
    for (const auto& press : presses)
    {
        list.OnPointerClick(At(press.x, 250));
        EXPECT_EQ(list.value(), press.expected) << press.x;
    }
    EXPECT_EQ(list.Text(), "Joystick");
    EXPECT_EQ(list.IndexOf("DPad"), 2);
    EXPECT_EQ(list.IndexOf("Drawer"), -1);
}

TEST_F(CanvasControlsTest, SliderCaptionsUseTheShortestFloatText)
{
    CanvasSlider slider(canvas, canvas.root(), "S", 0.0f, 10.0f);
    CanvasRect& text = *canvas.root().AddChild("Caption");
    SliderTextDriver driver{&slider, &text};
    // The text has just enough digits to read back as the same float: a third needs eight, while
    // 2.1 stays "2.1" although a float cannot hold it exactly.
    for (const auto& [value, shown] : std::vector<std::pair<float, std::string>>{
             {1.0f, "1"}, {0.5f, "0.5"}, {1.0f / 3.0f, "0.33333334"}, {2.1f, "2.1"}})
    {
        slider.SetValueWithoutNotify(value);
        driver.Update();
        EXPECT_EQ(text.text, shown);
    }
    SliderTextDriver{nullptr, &text}.Update(); // nothing to read: nothing happens
    EXPECT_EQ(text.text, "2.1");
}

TEST_F(CanvasControlsTest, ATurnedPictureFillsItsParent)
{
    CanvasRect& parent = *canvas.root().AddChild("Parent");
    parent.sizeDelta = {200, 100};
    CanvasRect& image = *parent.AddChild("Image");
    image.sizeDelta = {10, 10};
    RotatedImageChildScaler scaler{&image};
    const struct
    {
        // At a quarter turn width and height are swapped, so that the turned picture covers 200 by
        // 100 again. Angles just off a quarter turn count as one: 269.6 as 270, 359.7 as a full
        // turn. The 45 degree case must stay last, as it expects the size left by 359.7.
        float degrees;
        Vector2 size;
    } cases[] = {{0, {200, 100}}, {90, {100, 200}}, {180, {200, 100}}, {-90, {100, 200}}, {269.6f, {100, 200}},
                 {359.7f, {200, 100}}, {45, {200, 100}}};
    for (const auto& c : cases)
    {
        image.rotation = c.degrees;
        scaler.Update();
        EXPECT_EQ(image.size(), c.size) << c.degrees << " (45 degrees leaves the last size)";
    }
}

TEST_F(CanvasControlsTest, ScreenRectanglesRoundTheTurnedCornersAndApproximatelyIsRelative)
{
    // At half scale the corner (101, 41) lands on (50.5, 20.5) and the size becomes 20 by 10.
    // Turned by 90 degrees about that corner, the rectangle spans x 40.5 to 50.5 and y 20.5 to
    // 40.5, which rounds to (40, 20) with size 10 by 20.
    canvas.scaleFactor = 0.5f;
    CanvasRect& r = *canvas.root().AddChild("R");
    r.SetAnchorAndPivot({0, 0});
    r.anchoredPosition = {101, 41};
    r.sizeDelta = {40, 20};
    EXPECT_EQ(CanvasUIUtils::GetScreenspaceRect(r, canvas), Rect(50, 20, 20, 10)) << "50.5 and 20.5 round to even";
    r.rotation = 90;
    EXPECT_EQ(CanvasUIUtils::GetScreenspaceRect(r, canvas), Rect(40, 20, 10, 20)) << "turned about its pivot";

    const float tiny = std::numeric_limits<float>::denorm_min();
    // A gap of 0.5 at a million is 5e-7 of the value and counts as equal, while 1e-5 at 1 does
    // not. Next to zero only a gap as small as the least denormal passes; 1e-30 is already
    // different.
    const struct
    {
        Vector2 a, b;
        bool equal;
    } cases[] = {{{1e6f, 0}, {1e6f + 0.5f, 0}, true},   {{1, 1}, {1.00001f, 1}, false},
                 {{0, 0}, {tiny, 0}, true},              {{0, 0}, {1e-30f, 0}, false},
                 {{-3, 2}, {-3, 2}, true},               {{5, 1e-3f}, {5, 1.1e-3f}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CanvasUIUtils::Approximately(c.a, c.b), c.equal) << c.a.x << "," << c.a.y << " / " << c.b.x;
}

} // namespace
} // namespace km
