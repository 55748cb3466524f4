#include "GameSceneFixture.h"

#include "engine/input/Input.h"
#include "player/PlayerMouseLook.h"
#include "scene/actions/ActionServices.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

// The player's control as the game wires it into the world and the action
// objects below it.
class PlayerControlWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(PlayerControlWiringTest, TeleportsTurnTheMouseLook)
{
    ASSERT_TRUE(StartGame(1));
    PlayerMouseLook* look = GameManager::Instance()->PlayerMouseLook();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(StreamingWorldServices::SetPlayerFacing);
    EXPECT_TRUE(StreamingWorldServices::SetPlayerFacing(90.0f, 10.0f));
    EXPECT_FLOAT_EQ(look->Yaw(), 90.0f);
    EXPECT_FLOAT_EQ(look->Pitch(), 10.0f);
    ASSERT_TRUE(StreamingWorldServices::SetPlayerFacingDirection);
    EXPECT_TRUE(StreamingWorldServices::SetPlayerFacingDirection(Vector3(-1.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(look->Yaw(), 270.0f, 1e-3f);
}

TEST_F(PlayerControlWiringTest, WalkOnPlatesSeeTheMoveActions)
{
    // Past the moment after the start's pause in which no action fires.
    ASSERT_TRUE(StartGame(30));
    EXPECT_FALSE(ActionServices::IsMoveActionHeld());
    Input::ReportKey(KeyCode::W, true);
    Engine::RunFrame(FrameTime);
    EXPECT_TRUE(ActionServices::IsMoveActionHeld());
    Input::ReportKey(KeyCode::W, false);
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(ActionServices::IsMoveActionHeld());
}

// Return answers a box and frees the pointer only when no box takes it: the
// player reads the status boxes (the status key), closes each with Return
// held as a player holds it, and the mouse turns the view again.
TEST_F(PlayerControlWiringTest, ReturnThatClosesABoxLeavesThePointerToTheView)
{
    ASSERT_TRUE(Arrive());
    Frames(30);
    PlayerMouseLook* look = GameManager::Instance()->PlayerMouseLook();
    Input::ReportKey(KeyCode::I, true);
    Frames(1);
    Input::ReportKey(KeyCode::I, false);
    ASSERT_TRUE(WaitFor<KorvanmereMessageBox>()) << "the status key shows the status";
    for (int32_t box = 0; box < 4 && TopAs<KorvanmereMessageBox>(); ++box)
    {
        Input::ReportKey(KeyCode::Return, true);
        Frames(6);
        Input::ReportKey(KeyCode::Return, false);
        Frames(3);
    }
    ASSERT_FALSE(TopAs<KorvanmereMessageBox>()) << "Return closed every box";
    Frames(30);
    EXPECT_FALSE(look->cursorActive) << "the Return that closed a box did not free the pointer";
    EXPECT_TRUE(look->WantsPointerCapture());
    const float yaw = look->Yaw();
    for (int32_t frame = 0; frame < 5; ++frame)
    {
        Input::ReportMouseMotion({80.0f, 0.0f});
        Frames(1);
    }
    EXPECT_GT(std::abs(look->Yaw() - yaw), 1.0f) << "the mouse turns the view";
}

} // namespace
} // namespace km
