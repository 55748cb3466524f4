/*
 * Checks how a scroll bar turns a view size, a content size and an index into a thumb, and how
 * setters, drags, clicks and the wheel change that index. The first test uses a bar on its own.
 * The others place one with MakeBar, feed it mouse input, run frames and read the index, the thumb
 * or the drawn quads.
 */
#include "../ControlsFixture.h"

#include "ui/elements/VerticalScrollBar.h"

namespace km {
namespace {

class VerticalScrollBarTest : public fixtures::ControlsFixture
{
protected:
    // A bar at (100, 100), 8 x 100 units at one pixel a unit, counting its scroll events.
    std::shared_ptr<VerticalScrollBar> MakeBar(int32_t display, int32_t total)
    {
        auto bar = Add(std::make_shared<VerticalScrollBar>());
        bar->SetPosition(Vector2(100, 100));
        bar->SetSize(Vector2(8, 100));
        bar->Reset(display, total, 0);
        bar->OnScroll.Add([this] { ++scrolls; }).Release();
        return bar;
    }

    // Shared by the bars a test makes, and raised by setters as well as by the mouse.
    int scrolls = 0;
};

TEST_F(VerticalScrollBarTest, TheIndexStaysWithinTheContentAndEverySetterButTwoScrolls)
{
    VerticalScrollBar bar;
    int events = 0;
    bar.OnScroll.Add([&] { ++events; }).Release();
    bar.Reset(10, 100, 0);
    // The upper limit is total less display, here 100 - 10 = 90, so 95 comes back as 90.
    for (const auto& [given, kept] : {std::pair{-3, 0}, {50, 50}, {95, 90}, {90, 90}})
    {
        bar.SetScrollIndex(given);
        EXPECT_EQ(bar.ScrollIndex(), kept) << given;
    }
    EXPECT_EQ(events, 4); // also when the index stayed
    bar.SetScrollIndexWithoutRaisingScrollEvent(-1);
    EXPECT_EQ(bar.ScrollIndex(), 0);
    bar.Reset(10, 100, 300); // left outside the range until the next setter
    EXPECT_EQ(bar.ScrollIndex(), 300);
    EXPECT_EQ(events, 4);

    // More room than content: the index stays 0.
    bar.Reset(10, 5, 0);
    // Total less display is -5 here, so the lower limit of 0 has to win.
    bar.SetScrollIndex(3);
    EXPECT_EQ(bar.ScrollIndex(), 0);
}

TEST_F(VerticalScrollBarTest, TheThumbFollowsTheNumbersInThreePiecesAndIsNeverShorterThanTenPixels)
{
    RegisterPicture("vScrollThumbTop", 4, 2);
    RegisterPicture("vScrollThumbBody", 4, 1);
    RegisterPicture("vScrollThumbBottom", 4, 2);
    Screen().SetScale(Vector2(2, 2));
    auto bar = MakeBar(10, 100);
    bar->SetPosition(Vector2(50, 50));
    bar->SetSize(Vector2(4, 50)); // 8 x 100 pixels from (100, 100)
    bar->SetScrollIndex(45);
    Frame();
    // 10 pixels high at 100 + 90 x 45 / 90; caps 2 units high, the body the rest.
    EXPECT_EQ(QuadsOf("vScrollThumbTop").at(0).rect, Rect(100, 145, 8, 4));
    EXPECT_EQ(QuadsOf("vScrollThumbBody").at(0).rect, Rect(100, 149, 8, 2));
    EXPECT_EQ(QuadsOf("vScrollThumbBottom").at(0).rect, Rect(100, 151, 8, 4));
    // The thumb's rectangle is in the bar's own units from its top: 45 pixels at scale 2 are 22.5,
    // and 10 pixels are 5.
    EXPECT_EQ(bar->ThumbRect(), Rect(0, 22.5f, 4, 5));

    // In proportion the thumb would be 100 x 1 / 1000 = 0.1 pixels high, so the minimum applies.
    bar->Reset(1, 1000, 0);
    Frame();
    EXPECT_EQ(bar->ThumbRect().height, 5.0f); // 10 pixels

    bar->Reset(10, 5, 0);
    Frame();
    EXPECT_TRUE(QuadsOf("vScrollThumbBody").empty());
}

TEST_F(VerticalScrollBarTest, DraggingTheThumbMovesByWholeUnitsAndADragMustStartOnTheThumb)
{
    struct Case
    {
        const char* what;
        float pressY, releaseY;
        // The free track is 90 pixels for 90 steps, so one pixel is one unit and 200 pixels stop
        // at 90. In the last case the press at 150 pages to 10, which puts the thumb at 110 to
        // 120; moving on to 112 with the button held must not pick it up.
        int32_t index;
    };
    // The thumb covers y 100 to 110 at index 0.
    for (const Case& c : {Case{"down 25", 105, 130, 25}, Case{"down 200", 105, 305, 90},
                          Case{"started below the thumb (it pages), then over it", 150, 112, 10}})
    {
        auto bar = MakeBar(10, 100);
        Frame();
        MouseAt(104, c.pressY);
        MouseButton(true);
        Frame();
        MouseAt(104, c.releaseY);
        Frame();
        Frame();
        EXPECT_EQ(bar->ScrollIndex(), c.index) << c.what;
        MouseButton(false);
        Frame();
        EXPECT_FALSE(bar->DraggingThumb()) << c.what;
        // The next case puts its own bar in the same place, so this one must go first.
        Screen().Components().Remove(bar.get());
        Frame(1.0f);
    }
}

TEST_F(VerticalScrollBarTest, ClicksBesideTheThumbPageByAViewAndTheWheelStepsByAUnit)
{
    auto bar = MakeBar(10, 100);
    bar->SetScrollIndex(40); // the thumb at y 140 to 150
    Frame();
    // Drops the event raised by the setter above, leaving the two clicks to count.
    scrolls = 0;
    // Above the thumb, so one view of 10 back. The thumb then covers 130 to 140, and the click at
    // 190 lies below it.
    ClickAt(104, 120);
    EXPECT_EQ(bar->ScrollIndex(), 30);
    Frame(1.0f);
    ClickAt(104, 190);
    EXPECT_EQ(bar->ScrollIndex(), 40);
    EXPECT_EQ(scrolls, 2);
    for (const auto& [wheel, index] : {std::pair{1.0f, 39}, {-1.0f, 40}, {-1.0f, 41}})
    {
        Input::ReportMouseScroll(Vector2(0, wheel));
        Frame();
        EXPECT_EQ(bar->ScrollIndex(), index) << wheel;
    }
}

} // namespace
} // namespace km
