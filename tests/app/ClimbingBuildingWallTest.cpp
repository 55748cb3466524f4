// Climbing a Harrowgate building wall as the game runs it: W held against
// the wall beside the tavern's door climbs once the start period is over.
#include "TransitionsFixture.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "player/PlayerMouseLook.h"
#include "player/climbing/ClimbingMotor.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class ClimbingBuildingWallTest : public fixtures::TransitionsFixture
{
protected:
    // The dice source is static and would outlive the test. Resetting it in the destructor also
    // covers a test body that a failed ASSERT leaves early.
    ~ClimbingBuildingWallTest() override { Dice100::SetSource({}); }
};

TEST_F(ClimbingBuildingWallTest, PushingWAgainstATownBuildingWallClimbsIt)
{
    ASSERT_TRUE(Arrive());
    Run(1.0f);
    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    const auto* doors = block->GetComponent<KorvanmereStaticDoors>();
    ASSERT_NE(doors, nullptr);
    int32_t door = -1;
    // Stops at the first match; `door` stays -1 when nothing matches, which the assert below
    // catches.
    for (int32_t i = 0; i < static_cast<int32_t>(doors->Doors.size()) && door < 0; ++i)
        if (doors->Doors[i].doorType == DoorTypes::Building && doors->Doors[i].recordIndex == 1)
            door = i;
    ASSERT_GE(door, 0);
    // Beside the door (4.8 wide) along the wall, clear of it, 1.5 out from
    // the wall, facing it.
    const Vector3 normal = Vector3(doors->GetDoorNormal(door).x, 0.0f, doors->GetDoorNormal(door).z).normalized();
    // With a normal of (0, 0, 1) this gives (1, 0, 0), so the player stands at the door's position
    // plus (4, 0, 1.5). Half the door's width is 2.4, which leaves 1.6 of wall between its edge
    // and the player.
    const Vector3 along = Vector3::Cross(Vector3::up(), normal).normalized();
    Vector3 stand = doors->GetDoorPosition(door) + along * 4.0f + normal * 1.5f;
    stand.y = player->transform().position().y;
    player->transform().SetPosition(stand);
    // The transform was set directly, so physics has to take over the new position before the next
    // frames test for the wall.
    Physics::SyncTransforms();
    GameManager::Instance()->PlayerMouseLook()->SetFacing(-normal);
    // Each roll gives 0 whatever its range, so the climb does not hang on chance.
    Dice100::SetSource([](int32_t, int32_t) { return 0; });

    auto* climbing = player->GetComponent<ClimbingMotor>();
    ASSERT_NE(climbing, nullptr);
    Input::ReportKey(KeyCode::W, true);
    int32_t frames = 0;
    // `frames` ends as the number of frames run before the climb began, at most 300. At 60 frames
    // a second the 0.7 s required below is about 42 of them.
    for (; frames < 300 && !climbing->IsClimbing(); ++frames)
        Engine::RunFrame(FrameTime);
    ASSERT_TRUE(climbing->IsClimbing()) << "still at " << player->transform().position().x << ", "
                                        << player->transform().position().z;
    EXPECT_GE(frames * FrameTime, 0.7f) << "not before the start period";
    EXPECT_TRUE(log.Contains("HUD: You take hold of the wall and climb.")) << "the English climbingMode text";
    const float before = player->transform().position().y;
    Run(0.5f);
    // A rise of 0.3 in half a second rules out a player who merely holds on to the wall.
    EXPECT_GT(player->transform().position().y, before + 0.3f) << "rising up the wall";
    Input::ReportKey(KeyCode::W, false);
    Run(0.2f);
    // Climbing lasts only while W is held: 0.2 s after the release it must be over.
    EXPECT_FALSE(climbing->IsClimbing());
    EXPECT_FALSE(log.Contains(LogType::Error, "Climbing"));
}

} // namespace
} // namespace km
