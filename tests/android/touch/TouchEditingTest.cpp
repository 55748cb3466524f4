/*
 * Checks edit mode, where a finger moves or resizes buttons instead of pressing them. The fixture
 * switches the mode on and keeps a pointer to "jump"; each drag is a press, a move and a release
 * with a frame after each, and the results are read from the button's rect. The table tests put
 * the rect back before each row, since a drag starts from where the last one ended. The later
 * tests cover anchors, the toggle button, the records made from moved buttons and the reset that
 * asks first.
 */
#include "TouchSceneFixture.h"

#include "engine/Preferences.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Edit mode on; "jump" sits bottom-right at (-200, 160), 100 x 100.
class TouchEditingTest : public fixtures::TouchSceneFixture
{
protected:
    TouchEditingTest()
    {
        ToggleEdit();
        jump = &ButtonNamed("jump");
    }
    // One press at `from`, one move by `by`, the anchored position (and size) read, the finger lifted.
    void Drag(Vector2 from, Vector2 by)
    {
        // Press and move get a frame each, so the button has a starting point before the finger is
        // elsewhere. Callers read the rect after the release frame.
        Finger(0, from);
        Frame();
        Finger(0, {from.x + by.x, from.y + by.y});
        Frame();
        Finger(0, {from.x + by.x, from.y + by.y}, false);
        Frame();
    }
    Vector2 Centre() { return CentreOf(*jump->rect); }
    // Restores place and size only. The numbers are measured from the bottom-right anchor, so they
    // mean the default place only while that anchor is set.
    void Reset()
    {
        jump->rect->anchoredPosition = {-200, 160};
        jump->rect->sizeDelta = {100, 100};
    }

    TouchscreenButton* jump = nullptr;
};

TEST_F(TouchEditingTest, MovesSnapToTheDefaultWithin16ElseToTheGrid)
{
    struct Case
    {
        const char* name;
        bool snapped;
        Vector2 by;
        Vector2 expected;
    };
    // From x = -200, a move of 33 gives -167, which is nearest to -160. A move of 50 gives -150,
    // or 7.5 steps of 20, and goes to 8 steps, again -160. The first row ends about 11 from the
    // default and returns to it. In the last row x stays at -200 while y still goes from 160 to
    // 260.
    const Case cases[] = {
        {"within 16 of the default", true, {10, 5}, {-200, 160}},
        {"to the nearest 20", true, {33, 0}, {-160, 160}},
        {"a half goes to the even step", true, {50, 0}, {-160, 160}},
        {"60 right", true, {60, -20}, {-140, 140}},
        {"snapping off follows the finger", false, {7, 3}, {-193, 163}},
        {"the right screen edge stops x only", true, {300, 100}, {-200, 260}},
    };
    for (const Case& c : cases)
    {
        Reset();
        // The setting is static and shared by all buttons, so each row sets it before its drag.
        TouchscreenButton::SetButtonsAreSnappedToGrid(c.snapped);
        fixtures::LogCapture log;
        Drag(Centre(), c.by);
        EXPECT_EQ(jump->rect->anchoredPosition, c.expected) << c.name;
        // The layout is written only when the drag leaves the button somewhere else, so the first
        // row, back at its default, must log no write.
        EXPECT_EQ(log.Contains("TouchscreenLayoutsManager: Writing"), c.expected != Vector2(-200, 160)) << c.name;
    }
    EXPECT_FALSE(Held(KeyCode::Space)) << "in edit mode a press moves, it does not press";
    EXPECT_TRUE(manager->IsEditingControls());
}

TEST_F(TouchEditingTest, ResizesSnapToTensAndStayBetweenHalfAndFiveTimes)
{
    // Selected first: the handle shows at the bottom-right corner, outside the button.
    Tap(0, Centre());
    ASSERT_EQ(manager->CurrentlyEditingButton(), jump);
    ASSERT_TRUE(jump->resizeButton->active);
    // Measured once for all rows, which works because the reset at the start of each row brings
    // the corner and its handle back here.
    const Rect handle = manager->buttonsCanvas.ScreenRect(*jump->resizeButton);
    EXPECT_EQ(handle, Rect(1080, 136, 24, 24));
    int32_t resized = 0;
    const Connection counting = jump->Resized.Add([&] { ++resized; });
    struct Case
    {
        const char* name;
        float d;
        Vector2 expected;
    };
    // Width 100 + 2 d 0.7071, snapped to 10; within 11 of 100 back to 100.
    for (const Case& c : {Case{"within 11 of the default", 5, {100, 100}}, Case{"to tens", 20, {130, 130}},
                          Case{"below half", -40, {50, 50}}, Case{"above five times", 400, {500, 500}}})
    {
        Reset();
        Drag({handle.x + 10, handle.y + 12}, {c.d, c.d - 1});
        EXPECT_EQ(jump->rect->sizeDelta, c.expected) << c.name;
        EXPECT_EQ(manager->CurrentlyEditingButton(), jump) << "a press on the handle keeps the selection";
    }
    EXPECT_EQ(resized, 3) << "raised when the width changed";
}

TEST_F(TouchEditingTest, AnchorsKeepThePlaceWhenAskedAndOddPointsReadAsBottomMiddle)
{
    const Rect before = manager->buttonsCanvas.ScreenRect(*jump->rect);
    jump->SetButtonAnchor(TouchscreenButtonAnchor::TopLeft, true);
    EXPECT_EQ(manager->buttonsCanvas.ScreenRect(*jump->rect), before);
    // The button covers x 980 to 1080 and y 160 to 260. Measured from the top-left corner of a 720
    // high screen, its own top-left corner is at 980 and 260 - 720 = -460.
    EXPECT_EQ(jump->rect->anchoredPosition, Vector2(980, -460));
    jump->SetButtonAnchor(TouchscreenButtonAnchor::MiddleMiddle, false);
    // The kept numbers (980, -460) now count from the screen centre (640, 360) to the button's
    // centre, giving (1620, -100) and a corner at (1570, -150).
    EXPECT_EQ(manager->buttonsCanvas.ScreenRect(*jump->rect), Rect(1570, -150, 100, 100))
        << "without positionStays the same numbers measure from the new anchor";
    EXPECT_EQ(TouchscreenButton::GetAnchorType({0.3f, 0.3f}), TouchscreenButtonAnchor::BottomMiddle);
    EXPECT_EQ(TouchscreenButton::GetAnchorType({1, 0.5f}), TouchscreenButtonAnchor::MiddleRight);
}

TEST_F(TouchEditingTest, EditModeTogglesOnlyOnAnUndraggedTapAndRecordsComeBackFromButtons)
{
    TouchscreenButton& toggle = ButtonNamed("toggle-edit");
    Drag(CentreOf(*toggle.rect), {60, 0});
    EXPECT_TRUE(manager->IsEditingControls()) << "a dragged toggle does not toggle";
    EXPECT_FALSE(manager->joystickCanvas.enabled);
    EXPECT_EQ(manager->CurrentlyEditingButton(), nullptr) << "the toggle is never selected";

    // A record from the moved button: current place, the defaults kept.
    Reset();
    Drag(Centre(), {60, -20});
    const TouchscreenButtonConfiguration record = jump->GetCurrentConfiguration(nullptr);
    EXPECT_EQ(record.Position(), Vector2(-140, 140));
    EXPECT_EQ(record.DefaultPosition(), Vector2(-200, 160));
    EXPECT_EQ(record.Anchor(), TouchscreenButtonAnchor::BottomRight);
    EXPECT_EQ(record.ActionMapping(), KeyBindings::Actions::Jump);
    EXPECT_EQ(record.spriteName, "jump");
    EXPECT_EQ(record.LayoutParentName(), "default-layout");
    const TouchscreenButtonConfiguration inDrawer = ButtonNamed("inventory").GetCurrentConfiguration(nullptr);
    EXPECT_EQ(inDrawer.Position(), Vector2(-40, -120)) << "measured in the buttons parent";

    manager->ResetButtonTransforms();
    // The drag above left the button at (-140, 140), so this shows that nothing moves until the
    // question is answered.
    EXPECT_NE(manager->Layouts().Find("jump")->rect->anchoredPosition, Vector2(-200, 160)) << "asked first";
    AnswerPopup(true);
    EXPECT_EQ(manager->Layouts().Find("jump")->rect->anchoredPosition, Vector2(-200, 160));

    ToggleEdit();
    EXPECT_FALSE(manager->IsEditingControls());
    Frame();
    EXPECT_TRUE(manager->joystickCanvas.enabled);
}

} // namespace
} // namespace km
