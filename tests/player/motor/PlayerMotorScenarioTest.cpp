// The player walking, running, sneaking and crouching on flat ground with
// scripted keys, headless: 0.02 s fixed steps at 60 frames a second,
// movement acceleration off, the stand-in entity (Speed and skills 50).
#include "MotorFixture.h"

#include <cmath>
#include <vector>

namespace km {

namespace {

class MotorScenarioTest : public fixtures::MotorFixture
{
protected:
    void SetUp() override
    {
        AddFloor();
        BuildPlayer();
        ASSERT_TRUE(Settle());
    }
};

} // namespace

TEST_F(MotorScenarioTest, KeysMoveThePlayerAtTheClassicSpeedsForTwoSeconds)
{
    struct Case
    {
        const char* name;
        std::vector<KeyCode> keys;
        float distance; // over 2 s: speed x 2
        float headingDegrees;
    };
    const Case cases[] = {
        {"walk", {KeyCode::W}, 8.86f, 0.0f},
        {"walk diagonally", {KeyCode::W, KeyCode::D}, 8.86f, 45.0f},
        {"run", {KeyCode::W, KeyCode::LeftShift}, 16.2f, 0.0f},
        {"sneak", {KeyCode::W, KeyCode::LeftAlt}, 4.38f, 0.0f},
    };
    for (const Case& c : cases)
    {
        player->transform().SetPosition(Vector3(0.0f, StandingY, 0.0f));
        ASSERT_TRUE(Settle()) << c.name;
        for (KeyCode key : c.keys)
            Hold(key);
        Frame(); // the input takes effect from the next fixed step
        const Vector3 start = Position();
        Run(2.0f);
        for (KeyCode key : c.keys)
            Release(key);
        const Vector3 moved = Position() - start;
        const float distance = std::sqrt(moved.x * moved.x + moved.z * moved.z);
        EXPECT_NEAR(distance, c.distance, c.distance * 0.02f) << c.name;
        EXPECT_NEAR(std::atan2(moved.x, moved.z) * 57.29578f, c.headingDegrees, 0.5f) << c.name;
        EXPECT_NEAR(Feet(), 0.0f, 0.05f) << c.name << ": stays on the ground";
        Run(0.2f);
    }
}

TEST_F(MotorScenarioTest, CrouchGlidesTheCameraDownThenShrinksTheController)
{
    const float feet = Feet();
    Hold(KeyCode::C);
    Frame(); // the crouch starts in this frame
    Release(KeyCode::C);
    float seconds = 0.0f;
    while (heights->HeightAction() == PlayerHeightChanger::HeightChangeAction::DoCrouching && seconds < 1.0f)
    {
        EXPECT_FLOAT_EQ(controller->height(), Height) << "the controller shrinks only at the end";
        Frame();
        seconds += FrameTime;
    }
    EXPECT_NEAR(seconds, 0.1f, FrameTime + 1e-4f);
    EXPECT_NEAR(CameraLevel(), 0.36f, 1e-4f);
    EXPECT_FLOAT_EQ(controller->height(), 0.9f);
    EXPECT_TRUE(motor->IsCrouching());
    Run(0.2f);
    EXPECT_NEAR(Feet() + (Height - 0.9f), feet + (Height - 0.9f), 0.05f) << "the feet stay on the ground";
}

} // namespace km
