/*
 * Checks the player's body in two stages: how it is put together, and how it behaves in the
 * running world. The first test finds the motor components on the player object, then expects the
 * game manager and the service hooks to hand out those same components. The second arrives in the
 * town, lets frames pass to show that the player rests on the ground unhurt, and then holds a key
 * to show that input moves the body.
 */
#include "GameSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/FrictionMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/PlayerCollision.h"
#include "player/motor/PlayerCrush.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerHealth.h"
#include "player/motor/PlayerHeightChanger.h"
#include "player/motor/PlayerMotor.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/mobiles/ActorServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

// The player's body as the game builds it, and its arrival in Harrowgate.
class PlayerMotorWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(PlayerMotorWiringTest, ThePlayerCarriesTheMotorsAndTheSeamsReachThem)
{
    ASSERT_TRUE(StartGame(1));
    SceneObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->height(), 1.8f);
    auto* motor = player->GetComponent<PlayerMotor>();
    ASSERT_NE(motor, nullptr);
    EXPECT_NE(player->GetComponent<PlayerSpeedChanger>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerHeightChanger>(), nullptr);
    EXPECT_NE(player->GetComponent<AcrobatMotor>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerHealth>(), nullptr);
    EXPECT_NE(player->GetComponent<FrictionMotor>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerGroundMotor>(), nullptr);
    EXPECT_NE(player->GetComponent<LevitateMotor>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerMoveScanner>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerCrush>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerCollision>(), nullptr);
    // The camera, whose height the height changer sets, is the player's child.
    SceneObject* camera = GameManager::Instance()->MainCameraObject();
    ASSERT_NE(camera, nullptr);
    // Compares addresses of transforms: the camera's parent must be the player's own transform,
    // not merely one at the same place.
    EXPECT_EQ(camera->transform().parent(), &player->transform());

    // The game manager's readers.
    GameManager* manager = GameManager::Instance();
    // Pointer equality shows that the manager returns the component found on the player object
    // above, not a second one.
    EXPECT_EQ(manager->PlayerMotor(), motor);
    EXPECT_EQ(manager->PlayerController(), controller);
    EXPECT_NE(manager->SpeedChanger(), nullptr);
    EXPECT_NE(manager->AcrobatMotor(), nullptr);
    EXPECT_NE(manager->FrictionMotor(), nullptr);
    EXPECT_NE(manager->PlayerHealth(), nullptr);
    // The getters above show the values; this loop shows that each of these six properties also
    // has a reader registered under its enum key.
    for (const auto property : {GameManager::Property::PlayerMotor, GameManager::Property::SpeedChanger,
                                GameManager::Property::AcrobatMotor, GameManager::Property::FrictionMotor,
                                GameManager::Property::PlayerHealth, GameManager::Property::PlayerController})
        EXPECT_TRUE(GameManager::HasPropertyReader(property));

    // The player's entity: the demo's new character at full health.
    IPlayerEntity* entity = GameRulesServices::Player();
    ASSERT_NE(entity, nullptr);
    EXPECT_GT(entity->LiveSpeed(), 0);
    // Equal values would also pass at 0 of 0, which the check of the maximum on the next line
    // rules out.
    EXPECT_EQ(entity->CurrentHealth(), entity->MaxHealth());
    EXPECT_GT(entity->MaxHealth(), 0);

    // The seams below the player reach the motors.
    EXPECT_EQ(ActorServices::PlayerMotor(*player), motor);
    const StreamingWorldServices::PlayerMotors motors = StreamingWorldServices::FindPlayerMotors(*player);
    // A single missing motor makes the whole condition false.
    EXPECT_TRUE(motors.playerMotor && motors.acrobatMotor && motors.groundMotor);
    ActionServices::FreezePlayerMotor(0.5f);
    // No frame runs between the freeze and this read, so the 0.5 has had no time to count down and
    // can be compared as it was set.
    EXPECT_FLOAT_EQ(motor->FreezeMotor(), 0.5f);
    // From here on the hooks are tested for being set, without being called.
    ASSERT_TRUE(DungeonServices::FixStanding);
    ASSERT_TRUE(StreamingWorldServices::ClearFallingDamage && StreamingWorldServices::AdjustFallStart &&
                StreamingWorldServices::ClearActivePlatform);
}

TEST_F(PlayerMotorWiringTest, ArrivingInHarrowgateThePlayerStandsWithoutAFall)
{
    ASSERT_TRUE(Arrive());
    EXPECT_FALSE(log.Contains("Player fell ")) << "a fall was reported on arrival";
    PlayerMotor* motor = GameManager::Instance()->PlayerMotor();
    // Gives gravity and the ground check 30 frames to act, so that a late drop would show in the
    // grounded state or in the health.
    for (int32_t i = 0; i < 30; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_TRUE(motor->IsGrounded());
    EXPECT_EQ(GameRulesServices::Player()->CurrentHealth(), GameRulesServices::Player()->MaxHealth());

    // W walks into the town.
    const Vector3 start = motor->transform().position();
    // The key counts as held until it is reported up, so one report covers the 30 frames below.
    Input::ReportKey(KeyCode::W, true);
    for (int32_t i = 0; i < 30; ++i)
        Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::W, false);
    const Vector3 moved = motor->transform().position() - start;
    // Height is left out, so a slope or step does not count as walking. A move of 0.8 in x and 0.7
    // in z gives about 1.06 and passes.
    EXPECT_GT(std::sqrt(moved.x * moved.x + moved.z * moved.z), 1.0f);
    EXPECT_FALSE(log.Contains("Player fell "));
}

} // namespace
} // namespace km
