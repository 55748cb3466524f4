/*
 * Feeds reports into the input system the way a platform layer would and checks what game code
 * reads back. Reports are collected until Poll turns them into the state of one frame, so tests
 * alternate between reporting, polling and querying. RunFrame polls by itself, which one test uses
 * to check that components see the input in the same frame. The last test needs no engine and
 * checks the table of key names and codes.
 */
#include "EngineTestBase.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace km {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, KeysAreDownHeldAndUpOnTheRightFrames)
{
    Input::ReportKey(KeyCode::LeftShift, true);
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    // With no new report the key stays held, but its down edge lasts a single poll.
    Input::Poll();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Input::ReportKey(KeyCode::LeftShift, false);
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));

    // A tap between two frames is down and held in one frame, up in the next.
    Input::ReportMouseButton(1, true);
    // The release arrives before any poll. It is held back for the next one, so that the press is
    // not lost.
    Input::ReportMouseButton(1, false);
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    // Mouse buttons are also readable as key codes, with the same edges.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, MouseMotionAccumulatesPerFrame)
{
    Input::ReportMousePosition({10, 20});
    Input::ReportMouseMotion({1, 2});
    Input::ReportMouseMotion({3, -1});
    Input::ReportMouseScroll({0, 1});
    Input::Poll();
    EXPECT_TRUE(Input::mousePosition() == Vector3(10, 20, 0));
    // Motions add up between polls: 1 + 3 = 4 across and 2 - 1 = 1 up.
    EXPECT_TRUE(Input::mouseDelta() == Vector2(4, 1));
    // The mouse axes count 0.1 per pixel.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.4f);
    // Unlike the named axes tested further down, GetAxis gives the mouse value without smoothing:
    // 1 pixel * 0.1 at once.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 1.0f);
    Input::Poll();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    // The motion is used up by its poll, while the position stays until the next report.
    EXPECT_TRUE(Input::mousePosition() == Vector3(10, 20, 0));
}

TEST_F(InputTest, TouchPhases)
{
    // 7 is the finger's id as reported; GetTouch below takes an index among the current touches
    // instead.
    Input::ReportTouch(7, {100, 100}, true);
    Input::Poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::ReportTouch(7, {110, 100}, true);
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetTouch(0).deltaPosition == Vector2(10, 0));
    // No report arrived for this finger, so it is taken as resting, not as lifted.
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::ReportTouch(7, {110, 100}, false);
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is listed for one frame and then dropped.
    Input::Poll();
    EXPECT_EQ(Input::touchCount(), 0);

}

TEST_F(InputTest, InjectedInputReachesComponentsInTheFrame)
{
    struct Reader : Component
    {
        bool sawJump = false;
        // Latched, because the down edge is gone in the next frame.
        void Update() override { sawJump = sawJump || Input::GetKeyDown(KeyCode::Space); }
    };
    auto* reader = SceneObject::Create("o")->AddComponent<Reader>();
    Input::ReportKey(KeyCode::Space, true);
    Engine::RunFrame(0.01f);
    EXPECT_TRUE(reader->sawJump);
}

TEST_F(InputTest, NumberedControllerButtonsAlsoHoldTheGenericButton)
{
    Input::ReportKey(KeyCode::Joystick3Button5, true);
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Joystick3Button5));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton5));
    Input::ReportKey(KeyCode::JoystickButton5, true); // reported as such too
    Input::ReportKey(KeyCode::Joystick3Button5, false);
    Input::Poll();
    // The generic button is still held by its own report although the numbered one was released.
    // It goes up once neither holds it.
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton5));
    Input::ReportKey(KeyCode::JoystickButton5, false);
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton5));

    // A controller that goes away lets go of its buttons.
    Input::ReportKey(KeyCode::Joystick2Button0, true);
    Input::Poll();
    Input::ReportJoystickConnected(2, false);
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
}

TEST_F(InputTest, AxesAreRawAndSmoothed)
{
    // The frame time has to be set before polling, because Poll moves the smoothed axes by an
    // amount that depends on it.
    auto frame = [](float seconds) {
        Time::BeginFrame(seconds);
        Input::Poll();
    };
    Input::ReportJoystickAxis(1, 2, 0.4f);
    Input::ReportJoystickAxis(2, 2, -0.9f); // the furthest deflection counts
    Input::ReportAxis("Axis16", 1.0f);
    Input::ReportAxis("Throttle", 1.0f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis2"), -0.9f);
    // Smoothed values approach the raw one at 3 units per second: 0.1 s allows a step of 0.3 from
    // zero towards -0.9.
    EXPECT_NEAR(Input::GetAxis("Axis2"), -0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis16"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Throttle"), 0.3f, 1e-6f);
    frame(1.0f);
    // A full second would allow a step of 3, so the value stops at its target instead of
    // overshooting.
    EXPECT_FLOAT_EQ(Input::GetAxis("Axis2"), -0.9f);
    Input::ReportJoystickAxis(2, 2, 0.0f);
    frame(0.1f);
    // With the second controller back at zero, the first one's 0.4 is now the furthest deflection.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis2"), 0.4f);
    // One step of 0.3 from -0.9 towards 0.4 gives -0.6; changing direction does not jump to zero
    // first.
    EXPECT_NEAR(Input::GetAxis("Axis2"), -0.6f, 1e-6f);

    // Index 0 means that the name is no numbered axis. Numbers run from 1 to 16, without a leading
    // zero, and case matters.
    for (const char* noAxis : {"Axis0", "Axis17", "Axis02", "axis1", ""})
        EXPECT_EQ(Input::AxisIndex(noAxis), 0) << noAxis;
}

TEST_F(InputTest, CompositionAndSubmittedText)
{
    Input::ReportComposition("ni");
    Input::ReportTextSubmitted();
    Input::Poll();
    EXPECT_EQ(Input::compositionString(), "ni");
    EXPECT_TRUE(Input::textSubmitted());
    Input::Poll();
    EXPECT_FALSE(Input::textSubmitted());

    Input::SetImeCompositionMode(IMECompositionMode::Off);
    // Turning composition off hides the text at once, without a poll, and text reported afterwards
    // stays hidden too.
    EXPECT_EQ(Input::compositionString(), "");
    Input::ReportComposition("ni");
    Input::Poll();
    EXPECT_EQ(Input::compositionString(), "");
}

TEST_F(InputTest, ACapturedPointerFollowsTheMotionWithinTheScreen)
{
    Screen::SetSize(200, 100);
    Input::ReportMousePosition({50, 50});
    Input::Poll();
    // Capturing starts from the current mouse position, and motion moves the pointer from there:
    // (50 + 30, 50 - 10) is (80, 40).
    Input::SetPointerCaptured(true);
    Input::ReportMouseMotion({30, -10});
    Input::Poll();
    EXPECT_TRUE(Input::capturedPointerPosition() == Vector3(80, 40, 0));
    Input::ReportMouseMotion({500, -500});
    Input::Poll();
    // Both coordinates are clamped to the screen: 580 becomes 200 and -460 becomes 0. The upper
    // bound is the size itself, not the last pixel.
    EXPECT_TRUE(Input::capturedPointerPosition() == Vector3(200, 0, 0));
}

TEST(KeyCodeTest, NamesAndCodes)
{
    struct Case
    {
        const char* name;
        int32_t code;
    };
    // Numbered controller buttons start at 350 with 20 per controller, so Joystick2Button3 is 350
    // + 20 + 3 = 373.
    const Case cases[] = {
        {"None", 0},           {"Backspace", 8},          {"BackQuote", 96},         {"A", 97},
        {"Delete", 127},       {"Keypad0", 256},          {"KeypadEnter", 271},      {"F15", 296},
        {"Numlock", 300},      {"RightApple", 309},       {"RightCommand", 309},     {"RightMeta", 309},
        {"LeftApple", 310},    {"LeftCommand", 310},      {"LeftMeta", 310},         {"LeftWindows", 311},
        {"RightWindows", 312}, {"AltGr", 313},            {"Menu", 319},             {"Mouse6", 329},
        {"JoystickButton19", 349}, {"Joystick1Button0", 350}, {"Joystick2Button3", 373},
        {"Joystick8Button19", 509}, {"F16", 670},         {"F24", 678},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeyCodeFromName(c.name), static_cast<KeyCode>(c.code)) << c.name;
        // Several names may share a code, as RightApple and RightCommand do with 309. The name
        // written back may therefore differ from the one in the table, and only its code is
        // compared.
        const std::string_view written = KeyCodeName(static_cast<KeyCode>(c.code));
        EXPECT_EQ(KeyCodeFromName(written), static_cast<KeyCode>(c.code)) << c.name;
    }
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(373)), "Joystick2Button3");
    // A code inside the range that belongs to no key has an empty name.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(314)), "");
    EXPECT_FALSE(KeyCodeFromName("NoSuchKey"));
    EXPECT_FALSE(KeyCodeFromName("leftshift"));
    EXPECT_EQ(KeyCodeFromNameIgnoreCase("leftSHIFT"), KeyCode::LeftShift);

    // Every code once, ascending: the names above and nothing else.
    const auto all = AllKeyCodes();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // In a sorted list equal codes would be neighbours, so finding no equal pair means there are
    // no duplicates.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // 160 stands for eight controllers with 20 buttons each, codes 350 to 509, and 9 for F16 to
    // F24, codes 670 to 678.
    EXPECT_EQ(all.size(), 1u + 163u + 160u + 9u);
    EXPECT_EQ(all.back(), KeyCode::F24);
}

} // namespace
} // namespace km
