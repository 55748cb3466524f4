#include "PlayerInputFixture.h"

#include "engine/math/Mathf.h"
#include "player/CapturedInput.h"
#include "player/PlayerMouseLook.h"
#include "player/PointerCaptureNativeInterface.h"

#include <cmath>

namespace km {
namespace {

class PlayerMouseLookTest : public fixtures::PlayerInputFixture
{
protected:
    void SetUp() override
    {
        input = StartInput();
        body = SceneObject::Create("Player");
        look = SceneObject::Create("MainCamera", &body->transform())->AddComponent<PlayerMouseLook>();
        look->characterBody = body;
        Frame();
    }

    // Mouse motion in pixels for the next frame (0.1 look units per pixel).
    static void MoveMouse(float x, float y) { Input::ReportMouseMotion({x, y}); }

    float BodyYaw() const { return body->transform().localEulerAngles().y; }

    InputManager* input = nullptr;
    SceneObject* body = nullptr;
    PlayerMouseLook* look = nullptr;
};

TEST_F(PlayerMouseLookTest, SmoothingEasesTheViewTowardsTheTarget)
{
    struct Case
    {
        float smoothing;
        std::vector<float> yaws; // after the frame with the motion, then two still frames
    };
    // 10 pixels right: 1 look unit, times the sensitivity 2, is a 2 degree target.
    const Case cases[] = {
        {0.0f, {2.0f, 2.0f, 2.0f}},
        {0.9f, {0.2f, 0.38f, 0.542f}}, // 10 % of the remaining turn per frame at 60 frames per second
    };
    for (const Case& c : cases)
    {
        look->SetFacing(0.0f, 0.0f);
        look->SetSmoothing(c.smoothing);
        MoveMouse(10, 0);
        for (float expected : c.yaws)
        {
            Frame();
            EXPECT_NEAR(look->Yaw(), expected, 1e-4f) << "smoothing " << c.smoothing;
        }
        EXPECT_NEAR(BodyYaw(), c.yaws.back(), 1e-3f);
    }
}

TEST_F(PlayerMouseLookTest, TheSameApproachPerSecondAtAnyFrameRate)
{
    Frame(1.0f / 60.0f);
    EXPECT_NEAR(PlayerMouseLook::GetFrameRateScaledFractionOfProgression(0.1f), 0.1f, 1e-5f);
    Frame(1.0f / 30.0f);
    // Two 60 fps steps of 10 % leave 81 %.
    EXPECT_NEAR(1.0f - PlayerMouseLook::GetFrameRateScaledFractionOfProgression(0.1f), 0.81f, 0.01f);
    EXPECT_EQ(PlayerMouseLook::GetFrameRateScaledFractionOfProgression(1.0f), 1.0f);
}

TEST_F(PlayerMouseLookTest, WithTheControllerCursorALightSmoothingActsAsAHalf)
{
    struct Case
    {
        bool controllerCursor;
        float yaw;
    };
    // The look keys turn by 2 degrees a frame; smoothing 0.2 covers 80 %, or 50 % with the controller cursor.
    const Case cases[] = {{false, 1.6f}, {true, 1.0f}};
    for (const Case& c : cases)
    {
        look->SetFacing(0.0f, 0.0f);
        look->SetSmoothing(0.2f);
        input->SetEnableController(c.controllerCursor);
        input->SetJoystickDeadzone(0.1f);
        Input::ReportAxis("Axis1", c.controllerCursor ? 1.0f : 0.0f);
        Hold(KeyCode::RightArrow);
        Frame();
        Release(KeyCode::RightArrow);
        EXPECT_EQ(input->UsingController(), c.controllerCursor);
        EXPECT_NEAR(look->Yaw(), c.yaw, 1e-4f) << "controller cursor " << c.controllerCursor;
    }
}

TEST_F(PlayerMouseLookTest, TurningThroughNorthKeepsTheShortWay)
{
    look->SetSmoothing(0.5f);
    look->SetFacing(359.0f, 0.0f);
    MoveMouse(10, 0); // 2 degrees right: the target becomes 1
    Frame();
    EXPECT_NEAR(look->LookTarget().x, 1.0f, 1e-4f);
    EXPECT_NEAR(look->Yaw(), 0.0f, 1e-4f);
    for (int frame = 0; frame < 20; ++frame)
    {
        Frame();
        EXPECT_GE(look->Yaw(), 0.0f);
        EXPECT_LE(look->Yaw(), 1.0f);
    }
    const float bodyYaw = BodyYaw();
    EXPECT_TRUE(bodyYaw < 1.01f || bodyYaw > 359.99f) << bodyYaw;
}

TEST_F(PlayerMouseLookTest, ThePitchStopsShortOfStraightUpAndDown)
{
    look->SetSmoothing(0.0f);
    MoveMouse(0, 1000);
    Frame();
    EXPECT_NEAR(look->Pitch(), -89.1f, 1e-3f);
    MoveMouse(0, -5000);
    Frame();
    EXPECT_NEAR(look->Pitch(), 89.1f, 1e-3f);
    look->SetFacing(0.0f, -95.0f);
    EXPECT_NEAR(look->Pitch(), -89.1f, 1e-3f);
    look->SetPitchMaxLimit(30.0f);
    EXPECT_NEAR(look->PitchMaxLimit(), 30.0f, 1e-6f);
    look->SetFacing(0.0f, 60.0f);
    EXPECT_NEAR(look->Pitch(), 30.0f, 1e-4f);
    look->SetPitchMinLimit(-120.0f);
    EXPECT_EQ(look->PitchMinLimit(), -90.0f);
}

TEST_F(PlayerMouseLookTest, ActivateCursorRightAfterAClosedTextBoxIsIgnored)
{
    float closedAt = Time::realtimeSinceStartup();
    PlayerServices::TimeClosedInputMessageBox = [&] { return std::optional<float>(closedAt); };
    auto press = [&] {
        Hold(KeyCode::Return);
        Frame();
        Release(KeyCode::Return);
        Frame();
    };
    press();
    EXPECT_FALSE(look->cursorActive);
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    press();
    EXPECT_TRUE(look->cursorActive);
    // In cursor mode the view holds still and the cursor shows.
    const float yaw = look->Yaw();
    MoveMouse(50, 0);
    Frame();
    EXPECT_EQ(look->Yaw(), yaw);
    EXPECT_TRUE(input->CursorVisible());
    EXPECT_FALSE(Input::cursorLocked());
}

TEST_F(PlayerMouseLookTest, AHeldSwingHoldsTheViewExceptWithABow)
{
    struct Case
    {
        bool bow;
        bool turns;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}})
    {
        PlayerServices::IsBowReadied = [&] { return c.bow; };
        look->SetSmoothing(0.0f);
        look->SetFacing(10.0f, 0.0f);
        Hold(KeyCode::Y); // SwingWeapon
        Frame();
        MoveMouse(50, 0);
        Frame();
        EXPECT_EQ(std::fabs(look->Yaw() - 10.0f) > 1.0f, c.turns) << "bow " << c.bow << ", yaw " << look->Yaw();
        Release(KeyCode::Y);
        Frame();
    }
}

TEST_F(PlayerMouseLookTest, SetFacingShowsAtOnce)
{
    look->SetSmoothing(0.9f);
    look->SetFacing(90.0f, 10.0f);
    EXPECT_NEAR(look->Yaw(), 90.0f, 1e-4f);
    EXPECT_NEAR(look->Pitch(), 10.0f, 1e-4f);
    EXPECT_NEAR(BodyYaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(look->transform().localEulerAngles().x, 10.0f, 1e-3f);
    Frame();
    EXPECT_NEAR(look->Yaw(), 90.0f, 1e-4f);
    EXPECT_NEAR(look->Pitch(), 10.0f, 1e-4f);

    // From a direction: slightly upwards is a small negative pitch, not a look at the floor.
    const float up = 10.0f * Mathf::Deg2Rad;
    look->SetFacing(Vector3(std::cos(up), std::sin(up), 0.0f));
    EXPECT_NEAR(look->Yaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(look->Pitch(), -10.0f, 1e-3f);
    look->SetHorizontalFacing(Vector3(0.0f, -1.0f, -1.0f));
    EXPECT_NEAR(look->Yaw(), 180.0f, 1e-3f);
    EXPECT_EQ(look->Pitch(), 0.0f);
    look->SetFacing(Vector2(45.0f, 20.0f)); // y is the pitch with its sign reversed
    EXPECT_NEAR(look->Pitch(), -20.0f, 1e-4f);
}

// The capture manager updates before the look: a lock set in one frame is
// captured in the next.
TEST_F(PlayerMouseLookTest, ThePointerIsCapturedWhileLookingAround)
{
    // A mouse, a ready game manager and the desktop's capture class.
    PointerCaptureNativeInterface::Init();
    Input::ReportMousePosition({100.0f, 100.0f});
    GameManager* manager = GameManager::Instance();
    Frame(); // the manager starts paused
    manager->PauseGame(false);
    manager->IsReady = true;
    look->lockCursor = true;
    Frame(); // the look takes up again after the pause
    Frame(); // and locks the cursor
    Frame();
    EXPECT_TRUE(CapturedInput::IsPointerCaptured());
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(input->CursorVisible());
    look->cursorActive = true;
    Frame();
    EXPECT_FALSE(CapturedInput::IsPointerCaptured());
    look->cursorActive = false;
    Frame();
    Frame();
    EXPECT_TRUE(CapturedInput::IsPointerCaptured());
    // A pausing window: the look no longer wants capture.
    manager->PauseGame(true);
    Frame();
    EXPECT_FALSE(CapturedInput::IsPointerCaptured());
    EXPECT_FALSE(look->enableMouseLook);
}

} // namespace
} // namespace km
