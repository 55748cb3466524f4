/*
 * Drives a horizontal slider both directly and through the pointer, and checks its range, index,
 * text, thumb and events. The index counts from 0 at the minimum, and setting an indicator makes
 * the track as long as the value range plus the display units. Tests that use the mouse put the
 * slider on the screen and run a frame first, because presses are judged against the thumb as laid
 * out. Scroll events are counted as well as positions, since some are raised although nothing
 * moves.
 */
#include "../ControlsFixture.h"

#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/ThumbDrag.h"

#include <functional>
#include <limits>

namespace km {
namespace {

using Mode = HorizontalSlider::Mode;

class HorizontalSliderTest : public fixtures::ControlsFixture
{
protected:
    // A slider at (100, 100), 100 x 4 units at one pixel a unit, counting its scroll events.
    std::shared_ptr<HorizontalSlider> MakeSlider(int32_t display, int32_t total)
    {
        auto slider = Add(std::make_shared<HorizontalSlider>());
        slider->SetPosition(Vector2(100, 100));
        slider->SetSize(Vector2(100, 4));
        // The track is filled before the counter is attached, so the count starts with what the
        // test itself does.
        slider->Reset(display, total, 0);
        slider->OnScroll.Add([this] { ++scrolls; }).Release();
        return slider;
    }

    // Shared by the sliders a test makes; tests set it back to 0 before the stretch they want to
    // count.
    int scrolls = 0;
};

TEST_F(HorizontalSliderTest, IndicatorsSetTheRangeTheTrackTheIndexAndTheirText)
{
    struct Case
    {
        const char* what;
        int32_t display;
        std::function<void(HorizontalSlider&)> set;
        Mode mode;
        // In tenths for a float slider. The total is max - min + display, as in 10 - 0 + 20 = 30,
        // and the index is the value less the minimum, as in 12345 + 20000 = 32345 for 1,234.5.
        int32_t min, max, total, index;
        const char* text;
        // For choices this is the index of the choice as a float.
        float value;
    };
    const Case cases[] = {
        {"whole numbers", 20, [](HorizontalSlider& s) { s.SetIndicator(0, 10, 5); }, Mode::IntSlider, 0, 10, 30, 5,
         "5", 5.0f},
        // 1.25 x 10 = 12.5 goes to the even 12.
        {"tenths", 0, [](HorizontalSlider& s) { s.SetIndicator(0.5f, 2.5f, 1.25f); }, Mode::FloatSlider, 5, 25, 20,
         7, "1.2", 1.2f},
        {"tenths with groups", 0, [](HorizontalSlider& s) { s.SetIndicator(-2000.0f, 2000.0f, 1234.5f); },
         Mode::FloatSlider, -20000, 20000, 40000, 32345, "1,234.5", 1234.5f},
        {"choices", 1, [](HorizontalSlider& s) { s.SetIndicator({"A", "B", "C"}, 2); }, Mode::MultipleChoices, 0, 2,
         3, 2, "C", 2.0f},
    };
    for (const Case& c : cases)
    {
        HorizontalSlider slider;
        slider.SetDisplayUnits(c.display);
        int events = 0;
        slider.OnScroll.Add([&] { ++events; }).Release();
        c.set(slider);
        EXPECT_EQ(slider.SliderMode(), c.mode) << c.what;
        EXPECT_EQ(slider.MinValue(), c.min) << c.what;
        EXPECT_EQ(slider.MaxValue(), c.max) << c.what;
        EXPECT_EQ(slider.TotalUnits(), c.total) << c.what;
        EXPECT_EQ(slider.ScrollIndex(), c.index) << c.what;
        ASSERT_NE(slider.Indicator(), nullptr) << c.what;
        EXPECT_EQ(slider.Indicator()->Text(), c.text) << c.what;
        EXPECT_FLOAT_EQ(slider.GetValue(), c.value) << c.what;
        // Setting an indicator changes range, track and index together but raises a single scroll
        // event.
        EXPECT_EQ(events, 1) << c.what;
    }
}

TEST_F(HorizontalSliderTest, ValuesRoundHalvesToEvenAndTheTrackFollowsTheDisplayUnitsOnlyForValues)
{
    HorizontalSlider slider;
    slider.SetIndicator(-1.0f, 1.0f, 0.0f); // tenths -10 to 10
    // The index is the rounded tenths plus 10. 0.25 gives 2.5, which goes to 2 and index 12; 0.75
    // gives 7.5, which goes to 8 and index 18; -0.25 goes to -2 and index 8. 5.0 is beyond the
    // range and stops at the maximum, index 20.
    for (const auto& [set, index, text] : {std::tuple{0.25f, 12, "0.2"}, std::tuple{0.75f, 18, "0.8"},
                                            std::tuple{-0.25f, 8, "-0.2"}, std::tuple{5.0f, 20, "1.0"}})
    {
        slider.SetValue(set);
        EXPECT_EQ(slider.ScrollIndex(), index) << set;
        EXPECT_EQ(slider.Indicator()->Text(), text) << set;
    }
    // The whole-number overload takes the slider's own steps, here tenths, so -3 stands 7 steps
    // above -10. The typed literal makes sure that this overload is chosen.
    slider.SetValue(int32_t{-3});
    EXPECT_EQ(slider.Value(), -3);
    EXPECT_EQ(slider.ScrollIndex(), 7);

    // With an indicator the total is worked out again: 20 steps of range + 5 = 25. Once the
    // indicator is gone, the 8 below changes the display units alone.
    slider.SetDisplayUnits(5);
    EXPECT_EQ(slider.TotalUnits(), 25);
    slider.RemoveIndicator();
    EXPECT_EQ(slider.Indicator(), nullptr);
    slider.SetDisplayUnits(8);
    EXPECT_EQ(slider.TotalUnits(), 25);

    // Reset stores what it is given: no clamp, no text, no event.
    int events = 0;
    slider.OnScroll.Add([&] { ++events; }).Release();
    slider.Reset(10, 4, 99);
    EXPECT_EQ(slider.ScrollIndex(), 99);
    EXPECT_EQ(events, 0);
    // Unlike Reset, this clamps. With 10 units displayed out of 4 there is nowhere to scroll, so
    // 99 becomes 0, and the event follows.
    slider.SetScrollIndex(99);
    EXPECT_EQ(slider.ScrollIndex(), 0);
    EXPECT_EQ(events, 1);
}

TEST_F(HorizontalSliderTest, TheThumbIsThreeTintedPiecesAtLeastTenPixelsWideAndOnlyWithRoomToMove)
{
    RegisterPicture("HSliderThumbLeft", 2, 4);
    RegisterPicture("HSliderThumbBody", 1, 4);
    RegisterPicture("HSliderThumbRight", 2, 4);
    Screen().SetScale(Vector2(2, 2));
    auto slider = MakeSlider(20, 100); // 200 x 8 pixels from (200, 200)
    slider->SetScrollIndex(40);
    slider->SetIndicator(0, 80, 40);   // the track grows to 100
    slider->SetTintColor(Color(153, 153, 0, 1));
    Frame();
    // 40 pixels wide at 200 + 160 x 40 / 80 = 280.
    EXPECT_EQ(QuadsOf("HSliderThumbLeft").at(0).rect, Rect(280, 200, 4, 8));
    EXPECT_EQ(QuadsOf("HSliderThumbBody").at(0).rect, Rect(284, 200, 32, 8));
    EXPECT_EQ(QuadsOf("HSliderThumbRight").at(0).rect, Rect(316, 200, 4, 8));
    EXPECT_EQ(QuadsOf("HSliderThumbBody").at(0).tint, Color(153, 153, 0, 1));
    // The same thumb relative to the slider and in native units: (280 - 200) / 2 = 40.
    EXPECT_EQ(slider->ThumbRect(), Rect(40, 0, 20, 4));
    EXPECT_FALSE(QuadsOf("FONT0003.FNT atlas").empty()); // the indicator

    slider->RemoveIndicator();
    slider->SetTintColor(std::nullopt);
    // In proportion the thumb would be 200 x 1 / 1000 = 0.2 pixels wide, so the minimum of 10
    // pixels applies, which is 5 units at this scale.
    slider->Reset(1, 1000, 0);
    Frame();
    EXPECT_EQ(slider->ThumbRect().width, 5.0f); // 10 pixels
    EXPECT_EQ(QuadsOf("HSliderThumbLeft").at(0).tint, Color::white());

    // No room: neither thumb nor indicator, and a click is still a click.
    slider->SetIndicator(0, 0, 0);
    slider->Reset(20, 20, 0);
    int clicks = 0;
    slider->OnMouseClick.Add([&](BaseScreenComponent*, Vector2) { ++clicks; }).Release();
    ClickAt(250, 202);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(QuadsOf("HSliderThumbBody").empty());
    EXPECT_TRUE(QuadsOf("FONT0003.FNT atlas").empty());
}

TEST_F(HorizontalSliderTest, ADragMovesByWholeUnitsClampsAndScrollsInEveryUpdate)
{
    auto slider = MakeSlider(10, 100); // one pixel a unit; the thumb is 10 wide at 100 + index
    Frame();
    MouseAt(105, 101);
    MouseButton(true);
    // This frame takes in the press while the pointer is still at 105, which fixes where the drag
    // starts.
    Frame();
    EXPECT_TRUE(slider->DraggingThumb());
    MouseAt(130.5f, 101);
    Frame();
    // The pointer has gone 25.5 pixels at one unit a pixel, and the part of a unit is dropped.
    EXPECT_EQ(slider->ScrollIndex(), 25);
    scrolls = 0;
    MouseAt(0, 300); // far left, off the slider
    Frame();
    // The pointer rests during this frame and the index is already 0, yet the drag raises its
    // event again. That makes the expected count 2.
    Frame();
    EXPECT_EQ(slider->ScrollIndex(), 0);
    EXPECT_EQ(scrolls, 2);
    MouseButton(false);
    Frame();
    EXPECT_FALSE(slider->DraggingThumb());

    // A press beside the thumb pages instead of dragging.
    scrolls = 0;
    // The thumb covers 100 to 110, so this press is to its right and pages forward by the 10
    // display units. The press at 104 then lies left of the thumb, now at 110 to 120, and pages
    // back.
    ClickAt(150, 101);
    EXPECT_FALSE(slider->DraggingThumb());
    EXPECT_EQ(slider->ScrollIndex(), 10);
    Frame(1.0f);
    ClickAt(104, 101);
    EXPECT_EQ(slider->ScrollIndex(), 0);
    Frame(1.0f);
    ClickAt(104, 101); // on the thumb: no page
    EXPECT_EQ(slider->ScrollIndex(), 0);
    EXPECT_EQ(scrolls, 3); // two pages, and the drag that the press on the thumb starts

    // A negative wheel step moves the index forward by one. The pointer is still over the slider
    // from the last click.
    for (const auto& [wheel, index] : {std::pair{-1.0f, 1}, std::pair{-1.0f, 2}, std::pair{1.0f, 1}})
    {
        Input::ReportMouseScroll(Vector2(0, wheel));
        Frame();
        EXPECT_EQ(slider->ScrollIndex(), index) << wheel;
    }
}

TEST_F(HorizontalSliderTest, ATrackWithoutUnitsMovesNothingOnADragOrAClick)
{
    auto slider = MakeSlider(10, 100);
    slider->SetScrollIndex(45);
    // The thumb has to be laid out while the track still has units, so that the press at 150 falls
    // where it stood when Reset takes the units away.
    Frame(); // the thumb at 145 to 155
    slider->Reset(10, 0, 3);
    scrolls = 0;
    MouseAt(150, 101);
    MouseButton(true);
    Frame();
    MouseAt(1000, 101);
    Frame();
    MouseButton(false);
    Frame();
    // One click near each end of the slider, so that paging is tried in both directions.
    ClickAt(101, 101);
    ClickAt(199, 101);
    EXPECT_EQ(slider->ScrollIndex(), 3);
    EXPECT_FALSE(slider->DraggingThumb());
    EXPECT_EQ(scrolls, 0);

    struct Case
    {
        const char* what;
        float distance, length;
        int32_t total, reached;
    };
    // The drag index is the start index plus distance / length x total, cut toward zero. Half a
    // unit back therefore stays at 7 instead of falling to 6. Without units or length there is
    // nothing to divide by and the start index is kept. Huge results stop at the limits of
    // int32_t, because converting a float outside that range is undefined.
    for (const Case& c : {Case{"no units", 50, 100, 0, 7}, Case{"no length", 50, 0, 10, 7},
                          Case{"far past an int", 1e30f, 1e-3f, 1000, std::numeric_limits<int32_t>::max()},
                          Case{"far before", -1e30f, 1, 1000, std::numeric_limits<int32_t>::min()},
                          Case{"back by part of a unit", -0.5f, 100, 100, 7}})
        EXPECT_EQ(ThumbDragIndex(7, c.distance, c.length, c.total), c.reached) << c.what;
}

} // namespace
} // namespace km
