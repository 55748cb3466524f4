#include "GameSceneFixture.h"

#include "engine/input/Input.h"
#include "player/PlayerMouseLook.h"
#include "scene/actions/ActionServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace km
