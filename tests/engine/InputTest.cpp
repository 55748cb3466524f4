#include "EngineTestBase.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace km {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, KeysAreDownHeldAndUpOnTheRightFrames)
{
    Input::ReportKey(KeyCode::LeftShift, true);
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Input::Poll();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Input::ReportKey(KeyCode::LeftShift, false);
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));

    // A tap between two frames is seen as down and up in one frame.
    Input::ReportMouseButton(1, true);
    Input::ReportMouseButton(1, false);
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
}

TEST_F(InputTest, MouseMotionAccumulatesPerFrame)
{
    Input::ReportMousePosition({10, 20});
    Input::ReportMouseMotion({1, 2});
    Input::ReportMouseMotion({3, -1});
    Input::ReportMouseScroll({0, 1});
    Input::Poll();
    EXPECT_TRUE(Input::mousePosition() == Vector3(10, 20, 0));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 1.0f);
    Input::Poll();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_TRUE(Input::mousePosition() == Vector3(10, 20, 0));
}

TEST_F(InputTest, TouchPhasesAndControllerAxes)
{
    Input::ReportTouch(7, {100, 100}, true);
    Input::Poll();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::ReportTouch(7, {110, 100}, true);
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetTouch(0).deltaPosition == Vector2(10, 0));
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::ReportTouch(7, {110, 100}, false);
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::Poll();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::ReportControllerAxis(ControllerAxis::LeftX, 2.0f);
    Input::ReportKey(KeyCode::JoystickButton0, true);
    Input::Poll();
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::LeftX), 1.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
}

TEST_F(InputTest, InjectedInputReachesComponentsInTheFrame)
{
    struct Reader : Component
    {
        bool sawJump = false;
        void Update() override { sawJump = sawJump || Input::GetKeyDown(KeyCode::Space); }
    };
    auto* reader = SceneObject::Create("o")->AddComponent<Reader>();
    Input::ReportKey(KeyCode::Space, true);
    Engine::RunFrame(0.01f);
    EXPECT_TRUE(reader->sawJump);
}

TEST(KeyCodeTest, NamesRoundTrip)
{
    for (KeyCode key : {KeyCode::A, KeyCode::Alpha1, KeyCode::LeftShift, KeyCode::Mouse0, KeyCode::JoystickButton19,
                        KeyCode::F12, KeyCode::KeypadEnter, KeyCode::BackQuote})
    {
        const auto name = KeyCodeName(key);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
    EXPECT_FALSE(KeyCodeFromName("NoSuchKey"));
}

} // namespace
} // namespace km
