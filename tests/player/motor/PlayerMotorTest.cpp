/*
 * Exercises PlayerMotor and the parts around it on a flat floor: freezing, ground detection,
 * standing checks, collisions, health messages and the static services. Each test gets a player
 * already built and registered with the game, then either runs frames to let the motors work or
 * calls a service and reads the result at once. Tests that depend on being grounded call Settle()
 * first, since SetUp does not wait for the player to land.
 */
#include "MotorFixture.h"

#include "player/motor/PlayerHealth.h"

#include "fixtures/LogCapture.h"
#include "scene/actions/PlayerCollisionHandler.h"
#include "scene/factory/SceneObjectHelper.h"

#include <cmath>
#include <limits>

namespace km {

namespace {

using WaterMethod = PlayerMotor::OnExteriorWaterMethod;

class PlayerMotorTest : public fixtures::MotorFixture
{
protected:
    // Kept so that tests can turn the floor into terrain, hang a contact counter on it or use it
    // as a moving platform.
    BoxCollider* floor = nullptr;

    void SetUp() override
    {
        floor = AddFloor();
        BuildPlayer();
        // The fixture's constructor resets the static services before SetUp runs, so they have to
        // be connected to the motors again for each test.
        MotorRegistration::RegisterWithGame();
    }
};

// Counts the contacts it hears of.
class BumpCounter : public PlayerCollisionHandler
{
public:
    int32_t bumps = 0;
    void OnCharacterCollided(const ControllerColliderHit&, Transform&) override { ++bumps; }
};

} // namespace

TEST_F(PlayerMotorTest, AFreezeOfFiftyMillisecondsHoldsFourStepsThenMovesAgain)
{
    ASSERT_TRUE(Settle());
    Hold(KeyCode::W);
    // The key takes effect here, so the zero steps below come from the freeze and not from input
    // that has yet to arrive.
    Step();
    // 0.05 s is two and a half steps of 0.02 s, yet the player is held for four whole steps, 0.08
    // s in all.
    ActionServices::FreezePlayerMotor(0.05f);
    std::vector<float> z;
    for (int32_t step = 0; step < 6; ++step)
    {
        const float before = Position().z;
        Step();
        // Each entry is the movement of one step alone, so z[4] is the fifth step: about 4.43 x
        // 0.02 = 0.089 at walking speed.
        z.push_back(Position().z - before);
    }
    for (int32_t step = 0; step < 4; ++step)
        EXPECT_EQ(z[static_cast<size_t>(step)], 0.0f) << "step " << step + 1;
    EXPECT_FLOAT_EQ(motor->FreezeMotor(), 0.0f);
    EXPECT_NEAR(z[4], speeds->GetWalkSpeed() * 0.02f, 1e-3f) << "the fifth step walks";
}

TEST_F(PlayerMotorTest, ExteriorWaterIsReadFromTheTileUnderTheTerrain)
{
    // The tile index counts only on ground marked as terrain; the plain box at the end of this
    // test reads as no water although the tile is 0 again.
    MakeTerrain(*floor);
    StreamingWorld* world = AddWorld(0);
    struct Case
    {
        int32_t tile;
        bool waterWalking;
        bool inside;
        WaterMethod method;
        bool path;
    };
    // Tile 0 swims unless the entity walks on water, tiles 5 and 49 report WaterWalking without
    // that effect, and tile 46 is a path. Being inside overrides both the water and the path
    // result.
    const Case cases[] = {
        {0, false, false, WaterMethod::Swimming, false},
        {0, true, false, WaterMethod::WaterWalking, false},
        {5, false, false, WaterMethod::WaterWalking, false},
        {49, false, false, WaterMethod::WaterWalking, false},
        {7, true, false, WaterMethod::None, false},
        {46, false, false, WaterMethod::None, true},
        {0, false, true, WaterMethod::None, false},
        {46, false, true, WaterMethod::None, false},
    };
    for (const Case& c : cases)
    {
        world->SetPlayerTileMapIndex(c.tile);
        entity.waterWalking = c.waterWalking;
        SetInside(c.inside);
        // Stays on the floor: the height changer would sink a swimmer.
        heights->SetHeightAction(PlayerHeightChanger::HeightChangeAction::DoNothing);
        // A single frame must be enough for the motor to pick up the new tile, effect and place.
        Frame();
        EXPECT_EQ(motor->OnExteriorWater(), c.method)
            << "tile " << c.tile << (c.waterWalking ? ", water-walking" : "") << (c.inside ? ", inside" : "");
        EXPECT_EQ(motor->OnExteriorPath(), c.path) << "tile " << c.tile;
    }

    // Ground that is no terrain is never water; static geometry says so.
    SetInside(false);
    world->SetPlayerTileMapIndex(0);
    // The model's top is at 0.25 + 0.25 = 0.5, so the player is set half a unit above its usual
    // standing height.
    BoxCollider* model = AddBox("model", Vector3(0.0f, 0.25f, 0.0f), Vector3(4, 0.5f, 4));
    model->sceneObject().SetTag(SceneObjectHelper::TagStaticGeometry);
    player->transform().SetPosition(Vector3(0.0f, 0.5f + StandingY, 0.0f));
    Frame();
    EXPECT_EQ(motor->OnExteriorWater(), WaterMethod::None);
    EXPECT_TRUE(motor->OnExteriorStaticGeometry());
}

TEST_F(PlayerMotorTest, OnlyAGroundedPlayerWithoutHorizontalMovementStandsStill)
{
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(motor->IsStandingStill());
    // Standing still is judged on horizontal movement only, so the steady downward pull must not
    // count against it.
    EXPECT_LT(motor->MoveDirection().y, 0.0f) << "gravity still pulls";
    EXPECT_TRUE(motor->IsMovingLessThanHalfSpeed());
    Hold(KeyCode::W);
    Run(0.1f);
    EXPECT_FALSE(motor->IsStandingStill());
    EXPECT_FALSE(motor->IsMovingLessThanHalfSpeed());
    Release(KeyCode::W);
    // Lifted 3 above the floor, the player is still falling after 0.1 s. It has no horizontal
    // movement, but being off the ground is enough to fail the check.
    player->transform().SetPosition(Position() + Vector3(0.0f, 3.0f, 0.0f));
    Run(0.1f);
    EXPECT_FALSE(motor->IsGrounded());
    EXPECT_FALSE(motor->IsStandingStill());
}

TEST_F(PlayerMotorTest, FixStandingPutsThePlayerOnTheGroundBelow)
{
    // No frame runs in this test, so gravity does not shift the player between placing it and
    // checking it.
    player->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    DungeonServices::FixStanding(0.0f, 0.0f);
    // The centre is put at 0.65 x 1.8 = 1.17, which is 0.25 above the standing centre of 0.92, so
    // the player still has a short drop to the floor.
    EXPECT_NEAR(Position().y, 0.65f * Height, 1e-4f);

    // Nothing within the ray: the player stays.
    player->transform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_FALSE(motor->FixStanding(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Position().y, 10.0f);
    // The second argument lengthens the ray: from a height of 10 the floor is missed with 0 and
    // found with 10.
    EXPECT_TRUE(motor->FixStanding(0.0f, 10.0f));
    EXPECT_NEAR(Position().y, 0.65f * Height, 1e-4f);

    player->transform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    // A hit returns the point on the ground, not a centre height for the player. With a reach of 5
    // the floor is missed, and the player's own position comes back instead.
    EXPECT_EQ(ActorServices::PlayerMotor(*player)->FindGroundPosition(20.0f), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(motor->FindGroundPosition(5.0f), Position());
    EXPECT_FALSE(motor->StartRestGroundedCheck());
    // The limit is 0.9 + 0.2 = 1.1 below the centre, so 1.05 passes even though the player floats
    // 0.13 above its standing height.
    player->transform().SetPosition(Vector3(0.0f, 1.05f, 0.0f));
    EXPECT_TRUE(motor->StartRestGroundedCheck()) << "ground within half the height plus 0.2";
}

TEST_F(PlayerMotorTest, EachBumpReachesTheHandlerOfTheObjectTouched)
{
    ASSERT_TRUE(Settle());
    // The near face is at z = 0.9. Walking at about 4.43, the player with its radius of 0.35 gets
    // there in little over 0.1 s and pushes against the wall for the rest of the run.
    BoxCollider* wall = AddBox("wall", Vector3(0.0f, 1.0f, 1.0f), Vector3(4, 2, 0.2f));
    auto* counter = wall->sceneObject().AddComponent<BumpCounter>();
    auto* floorCounter = floor->sceneObject().AddComponent<BumpCounter>();
    Hold(KeyCode::W);
    Run(0.5f);
    Release(KeyCode::W);
    // No frame runs between this reading and the direct Move below, so the one extra contact can
    // only come from that call.
    const int32_t bumps = counter->bumps;
    EXPECT_GT(bumps, 3) << "the wall is pushed against in each step";
    EXPECT_GT(floorCounter->bumps, 3) << "so is the floor, in turn";
    // One move, one contact: a step back into the wall alone.
    controller->Move(Vector3(0.0f, 0.0f, 0.05f));
    EXPECT_EQ(counter->bumps, bumps + 1);
}

TEST_F(PlayerMotorTest, AVectorThatIsNotANumberMovesNothingAndIsReportedOnce)
{
    ASSERT_TRUE(Settle());
    // Capturing starts after the player has settled, so messages from building and landing are not
    // counted.
    fixtures::LogCapture log;
    const Vector3 before = Position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ground->MoveWithMovingPlatform(Vector3(nan, 0.0f, 0.0f));
    // The second bad vector is dropped as well, but without another warning: two bad calls leave
    // one entry.
    ground->MoveWithMovingPlatform(Vector3(0.0f, std::numeric_limits<float>::infinity(), 0.0f));
    EXPECT_EQ(Position(), before);
    int32_t warnings = 0;
    for (const auto& entry : log.Entries())
        warnings += entry.type == LogType::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);

    // An infinite speed factor would make one: the step drops it and the
    // player walks again once the factor goes.
    std::string uid;
    // Infinity is accepted as a factor because it is greater than zero; the guard that matters
    // here is the one on the movement itself.
    ASSERT_TRUE(speeds->AddWalkSpeedMod(uid, std::numeric_limits<float>::infinity()));
    Hold(KeyCode::W);
    Run(0.1f);
    EXPECT_TRUE(std::isfinite(Position().z));
    speeds->RemoveSpeedMod(uid);
    Run(0.2f);
    // W is still held, and 0.2 s of walking covers nearly 0.9, so 0.3 leaves room for the speed to
    // recover.
    EXPECT_GT(Position().z, before.z + 0.3f);
}

TEST_F(PlayerMotorTest, HealthLossesReachTheEntityWhichDiesOnceAtZero)
{
    int32_t deaths = 0;
    Connection death = entity.OnDeath().Add([&deaths] { ++deaths; });
    // The argument's type matters: receivers get a std::any, and any_cast matches only the exact
    // type, hence int32_t here and float for the fall.
    player->SendMessage(PlayerHealth::RemoveHealthMessage, int32_t{30});
    EXPECT_EQ(entity.CurrentHealth(), 70);
    player->SendMessage(PlayerHealth::ApplyPlayerFallDamageMessage, 7.5f);
    EXPECT_EQ(entity.CurrentHealth(), 58) << "(7.5 - 5) x 5 = 12.5, truncated";
    player->SendMessage(PlayerHealth::RemoveHealthMessage, int32_t{100});
    // Health is already 0 after the loss of 100 from 58; this further loss must neither go below 0
    // nor raise the death event again.
    player->SendMessage(PlayerHealth::RemoveHealthMessage, int32_t{5});
    EXPECT_EQ(entity.CurrentHealth(), 0);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerMotorTest, ANewGameDropsSpeedFactorsAndLevitatesOnlyInNoClip)
{
    std::string uid;
    speeds->AddWalkSpeedMod(uid, 2.0f);
    entity.noClipMode = true;
    // The new game event both empties the speed factors and switches levitation on for no-clip;
    // the load event below, raised with no-clip off, ends levitation.
    StartGameBehaviour::OnNewGame().Raise();
    EXPECT_EQ(speeds->WalkSpeedModCount(), 0u);
    EXPECT_TRUE(motor->IsLevitating());
    entity.noClipMode = false;
    StreamingWorldServices::OnStartLoad().Raise();
    EXPECT_FALSE(motor->IsLevitating());
}

TEST_F(PlayerMotorTest, TheStreamingWorldReachesTheMotors)
{
    const StreamingWorldServices::PlayerMotors motors = StreamingWorldServices::FindPlayerMotors(*player);
    EXPECT_TRUE(motors.playerMotor && motors.acrobatMotor && motors.groundMotor);
    // Falling is set by hand so that ClearFallingDamage has something to clear; the platform below
    // is set for the same reason.
    acrobat->SetFalling(true);
    const float start = acrobat->FallStartLevel();
    StreamingWorldServices::AdjustFallStart(-100.0f);
    EXPECT_FLOAT_EQ(acrobat->FallStartLevel(), start - 100.0f);
    StreamingWorldServices::ClearFallingDamage();
    EXPECT_FALSE(acrobat->Falling());
    ground->SetActivePlatform(&floor->transform());
    StreamingWorldServices::ClearActivePlatform();
    EXPECT_EQ(ground->ActivePlatform(), nullptr);
}

} // namespace km
