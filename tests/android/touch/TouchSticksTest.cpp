/*
 * Checks the sticks: buttons turned into D-pads or joysticks, and the two screen halves that walk
 * or look. Touches are reported and frames run by hand, and the axes are read while the finger is
 * still down, because a release sets them back to zero. A single look slot is shared by both
 * halves, so several tests ask which half holds it and what movement it passes on. The remaining
 * tests cover a release that never arrives, taps told apart by time and distance, and a turned
 * screen.
 */
#include "TouchSceneFixture.h"

#include "android/platform/AndroidScreenManager.h"
#include "engine/render/RenderTexture.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

using AxisActions = KeyBindings::AxisActions;

class TouchSticksTest : public fixtures::TouchSceneFixture
{
protected:
    // "swing" made a stick of the type at the screen's centre: 100 x 100,
    // knob 60, so a radius of 20 pixels.
    TouchscreenButton& MakeStick(TouchscreenButtonType type, float h = 1, float v = 1)
    {
        // The radius is half of what the knob leaves free, (100 - 60) / 2 = 20. Applying the
        // record to the existing "swing" button turns it into the wanted type, so one test can go
        // through several types.
        TouchscreenButtonConfiguration c("swing", {0, 0}, {100, 100}, type);
        c.joystickSensitivityHorizontal = h;
        c.joystickSensitivityVertical = v;
        TouchscreenButton& stick = ButtonNamed("swing");
        stick.ApplyConfiguration(c);
        return stick;
    }
    // A point at an angle and a pixel distance from the screen centre (640, 360), where the stick
    // sits. 0 degrees points right and 90 degrees up.
    static Vector2 Polar(float degrees, float distance)
    {
        const float r = degrees * 3.14159265f / 180.0f;
        return {640 + std::cos(r) * distance, 360 + std::sin(r) * distance};
    }
    // One press at a point, the axes read, the finger lifted.
    Vector2 PressAt(Vector2 at, AxisActions h = AxisActions::MovementHorizontal,
                    AxisActions v = AxisActions::MovementVertical)
    {
        Finger(0, at);
        Frame();
        // Read before the release, which would clear both axes.
        const Vector2 axes{Axis(h), Axis(v)};
        Finger(0, at, false);
        Frame();
        return axes;
    }
};

TEST_F(TouchSticksTest, DPadsSnapToEightDirectionsAndSticksSnapSoftlyOntoAnAxis)
{
    struct Case
    {
        const char* name;
        TouchscreenButtonType type;
        float degrees, radii;
        Vector2 expected;
    };
    // A D-pad goes to the nearest multiple of 45 degrees at full length: 30 lies past the halfway
    // mark of 22.5 and turns diagonal, 20 lies below it and goes straight right. A joystick keeps
    // its length up to 1, so at 45 degrees and half the radius each axis is 0.5 x 0.7071 = 0.3536.
    // At 10 degrees the small vertical part drops to 0 while the horizontal one stays at cos 10 =
    // 0.9848.
    const Case cases[] = {
        {"D-pad at 30 degrees", TouchscreenButtonType::DPad, 30, 0.8f, {0.7071f, 0.7071f}},
        {"D-pad at 20 degrees", TouchscreenButtonType::DPad, 20, 0.8f, {1, 0}},
        {"D-pad inside 0.4", TouchscreenButtonType::DPad, 60, 0.3f, {0, 0}},
        {"stick past the rim at 10 degrees", TouchscreenButtonType::Joystick, 10, 2.0f, {0.9848f, 0}},
        {"stick at 45 degrees, inside", TouchscreenButtonType::Joystick, 45, 0.5f, {0.3536f, 0.3536f}},
    };
    for (const Case& c : cases)
    {
        TouchscreenButton& stick = MakeStick(c.type);
        ASSERT_FLOAT_EQ(stick.joystick.joystickRadius, 20.0f);
        const Vector2 axes = PressAt(Polar(c.degrees, 20 * c.radii));
        EXPECT_NEAR(axes.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(axes.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_EQ(Axis(AxisActions::MovementHorizontal), 0.0f) << c.name << ": released";
    }
}

TEST_F(TouchSticksTest, SensitivitiesScaleALookSticksAxes)
{
    MakeStick(TouchscreenButtonType::CameraJoystick, 0.5f, 2.0f);
    // 40 pixels is twice the radius, so the length is first limited to 1 and each axis is 0.7071.
    // The sensitivities come after that limit, which is why the vertical axis may reach 1.414.
    const Vector2 axes = PressAt(Polar(45, 40), AxisActions::CameraHorizontal, AxisActions::CameraVertical);
    EXPECT_NEAR(axes.x, 0.7071f * 0.5f, 1e-3f);
    EXPECT_NEAR(axes.y, 0.7071f * 2.0f, 1e-3f);
    EXPECT_EQ(Axis(AxisActions::MovementVertical), 0.0f);
}

TEST_F(TouchSticksTest, AFingerLostWithoutARelease)
{
    TouchscreenButton& stick = MakeStick(TouchscreenButtonType::Joystick);
    // Straight up by half the radius, so the vertical axis should be near 0.5 before the release
    // is lost.
    Finger(0, Polar(90, 10));
    Frame();
    ASSERT_GT(Axis(AxisActions::MovementVertical), 0.4f);
    manager->Events().Forget(&stick); // the toolkit never delivers this release
    fixtures::LogCapture log;
    Finger(0, Polar(90, 10), false);
    Frame();
    // The stick gets no release event any more, so it has to notice within these frames that the
    // touch is gone and let go of its axes.
    Frame();
    EXPECT_TRUE(log.Contains("Touch ended"));
    EXPECT_EQ(Axis(AxisActions::MovementVertical), 0.0f);
    EXPECT_FALSE(stick.joystick.isTouching);
}

TEST_F(TouchSticksTest, TheLeftHalfWalksAndTheRightHalfLooks)
{
    VirtualJoystick& left = manager->leftJoystick;
    ASSERT_FLOAT_EQ(left.joystickRadius, 55.0f) << "background 200, knob 90";
    Finger(0, {300, 300});
    Frame();
    // The half takes the place of the press as its centre. 0.6 of the radius of 55 is 33 pixels
    // up, which has to read as 0.6.
    Finger(0, {300, 300 + 0.6f * 55});
    Frame();
    EXPECT_NEAR(Axis(AxisActions::MovementVertical), 0.6f, 1e-4f);
    EXPECT_EQ(Axis(AxisActions::MovementHorizontal), 0.0f);
    Finger(0, {300, 333}, false);
    Frame();
    EXPECT_EQ(Axis(AxisActions::MovementVertical), 0.0f);

    Finger(1, {900, 400});
    Frame();
    Finger(1, {912, 404});
    Frame();
    EXPECT_EQ(VirtualJoystick::JoystickThatIsCurrentlyMouseLooking(), &manager->rightJoystick);
    // The look movement is the finger's step in pixels, 912 - 900 and 404 - 400, not a share of
    // the radius as on the walking half.
    EXPECT_EQ(TouchscreenInputManager::MouseLookJoystickDelta(), std::optional<Vector2>(Vector2(12, 4)));
    EXPECT_EQ(Axis(AxisActions::CameraHorizontal), 0.0f) << "a looking half writes no axes";
    Finger(1, {912, 404}, false);
    Frame();
    EXPECT_EQ(VirtualJoystick::JoystickThatIsCurrentlyMouseLooking(), nullptr);
}

TEST_F(TouchSticksTest, OnlyAShortStillTapActivatesTheCentreObject)
{
    struct Case
    {
        const char* name;
        int32_t frames; // held, at 60 a second
        float moved;    // pixels
        bool taps;
    };
    // At 60 frames a second, 18 frames are 0.3 s and 36 are 0.6 s. 5 % of the radius is 2.75
    // pixels and 20 % is 11. The second row fails on time alone, the third on distance alone.
    for (const Case& c : {Case{"0.3 s, 5 % of the radius", 18, 0.05f * 55, true}, Case{"0.6 s", 36, 0, false},
                          Case{"0.3 s, 20 % of the radius", 18, 0.2f * 55, false}})
    {
        Finger(0, {900, 400});
        for (int32_t i = 0; i < c.frames; ++i)
            Frame();
        Finger(0, {900 + c.moved, 400}, false);
        // Counts the frames in which the key is held. Exactly 1 means that a tap presses it for a
        // single frame and lets go again by itself.
        int32_t held = 0;
        for (int32_t i = 0; i < 4; ++i)
        {
            Frame();
            held += Held(KeyCode::Mouse3) ? 1 : 0;
        }
        EXPECT_EQ(held, c.taps ? 1 : 0) << c.name;
    }
    VirtualJoystick::SetJoystickTapsShouldActivateCenterObject(false);
    Tap(0, {900, 400});
    Frame();
    EXPECT_FALSE(Held(KeyCode::Mouse3)) << "the preference off";
}

TEST_F(TouchSticksTest, WithBothHalvesLookingTheFirstPressHoldsTheLookSlot)
{
    // With both joysticks off, both halves look and compete for the one slot.
    manager->SetJoysticksEnabled(false, false);
    Finger(0, {300, 300});
    Frame();
    Finger(1, {900, 300});
    Frame();
    EXPECT_EQ(VirtualJoystick::JoystickThatIsCurrentlyMouseLooking(), &manager->leftJoystick);
    Finger(1, {950, 300});
    Frame();
    // The delta has a value because the left half still holds the slot, and it is zero because the
    // first finger rests. The second finger's 50 pixels must not leak into it.
    EXPECT_EQ(TouchscreenInputManager::MouseLookJoystickDelta(), std::optional<Vector2>(Vector2(0, 0)))
        << "the second finger's drag does not look";
    Finger(0, {300, 300}, false);
    Finger(1, {950, 300}, false);
    Frame();
}

TEST_F(TouchSticksTest, AfterATurnEachHalfCoversHalfTheNewWidth)
{
    EXPECT_EQ(manager->leftJoystick.rect->size().x, 640.0f);
    Screen::SetSize(720, 1280);
    // Raised by hand after the new size is set, so that whoever listens reads 720 x 1280 from the
    // screen as well. The frames that follow leave time for the layout and the render target to
    // catch up.
    AndroidScreenManager::ScreenResolutionChanged().Raise(Vector2Int(720, 1280));
    for (int32_t i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(manager->leftJoystick.rect->size().x, 360.0f);
    EXPECT_EQ(manager->rightJoystick.rect->size().x, 360.0f);
    // The right half has to start where the left one ends, at 360, and not only have the right
    // width.
    EXPECT_EQ(manager->joystickCanvas.ScreenRect(*manager->rightJoystick.rect).x, 360.0f);
    ASSERT_NE(manager->renderTex(), nullptr);
    EXPECT_EQ(manager->renderTex()->width(), 720) << "the target rebuilt at the new size";
    EXPECT_EQ(manager->renderTex()->height(), 1280);
    EXPECT_TRUE(manager->renderTex()->hasStencil());
}

} // namespace
} // namespace km
