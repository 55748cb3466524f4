// Climbing walls of mesh made in code: the start period and the checks,
// the classic and the advanced way of letting go, the save record, the
// console commands and the corner geometry.
#include "ClimbFixture.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/mobiles/KorvanmereEnemy.h"

#include <cmath>
#include <limits>

namespace km {

namespace {

// Puts a climber at the origin in front of a mesh wall whose near face is at z = 1, with every
// dice draw fixed at 0 so that any chance above 0 passes. Tests that need a failed roll, or the
// advanced way of climbing, change those settings after SetUp.
class ClimbingMotorTest : public fixtures::ClimbFixture
{
protected:
    void SetUp() override
    {
        // Stands before BuildClimber, since a reset after it would drop any command registered
        // while the player is built.
        ConsoleCommandsDatabase::Reset();
        AddFloor();
        AddWall(1.0f);
        BuildClimber();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a player
        // that never came to rest.
        ASSERT_TRUE(Settle());
        // Needs no undoing in TearDown, as the base fixture's destructor clears the dice source.
        FixDice(0);
    }
    void TearDown() override
    {
        // The setting lives in the global settings and not in the fixture, so a test that turned
        // it on would otherwise pass it to the next one.
        SetAdvancedClimbing(false);
        ConsoleCommandsDatabase::Reset();
    }

    // Walks into the wall and holds W until the climb starts; the steps held
    // against the wall before it did, or -1.
    int32_t ClimbTheWall()
    {
        // W is still held on return, so the caller must release it. The walk up to the wall is
        // waited for separately and not counted, which lets the result be compared with the start
        // period alone. Both waits give -1 on a timeout, so callers check for a value above 0.
        Hold(KeyCode::W);
        if (StepsUntil([this] { return HasFlag(motor->CollisionFlags(), CollisionFlags::Sides); }, 100) < 0)
            return -1;
        return StepsUntil([this] { return climbing->IsClimbing(); }, 200);
    }
};

} // namespace

TEST_F(ClimbingMotorTest, PushingIntoAWallClimbsAfterTheStartPeriodAtAThirdOfTheWalkSpeedUntilWIsReleased)
{
    // Has to exist before the climb starts, or the HUD message would be logged without being
    // counted.
    fixtures::LogCapture log;
    const float walk = speeds->GetWalkSpeed();
    const int32_t steps = ClimbTheWall();
    ASSERT_GT(steps, 0);
    // The start period is 14 classic timer ticks: 0.769 s.
    const float ticks = motor->systemTimerUpdatesDivisor * 14.0f;
    // At 0.02 s a step, 0.769 s is first covered by step 39 (0.78 s), and the upper bound allows
    // up to step 48 (0.96 s).
    EXPECT_GE(steps * 0.02f, ticks);
    EXPECT_LE(steps * 0.02f, ticks + 0.2f);
    EXPECT_EQ(log.Count("HUD: climbingMode"), 1);

    // Takes the measurement clear of the step in which the climb began, so that only steady
    // climbing is counted.
    Step();
    const float before = Position().y;
    // 50 steps of 0.02 s make 1 s, hence the division by 1.0 below. The rise of about 1.5 stays
    // far under the top of the wall at 10, so the climb can't end by itself here.
    for (int32_t i = 0; i < 50; ++i)
        Step();
    EXPECT_NEAR((Position().y - before) / 1.0f, walk / 3.0f, 0.02f) << "rises at walk speed / 3";
    // Pins the absolute speed as well: the check above compares two values that both follow the
    // walk speed and would still pass if it changed.
    EXPECT_NEAR(walk / 3.0f, 1.48f, 0.01f);
    EXPECT_TRUE(motor->IsClimbing());

    Release(KeyCode::W);
    Step(); // the input takes effect from the next fixed step
    Step();
    EXPECT_FALSE(climbing->IsClimbing()) << "the classic climb ends when W is let go";
    // Letting go of W in a classic climb is no eject; that flag is expected when crouch ends an
    // advanced climb.
    EXPECT_FALSE(climbing->WallEject());
}

TEST_F(ClimbingMotorTest, EverySkillCheckTalliesOnceAndTheExceptionsNeverFail)
{
    struct Case
    {
        const char* name;
        int32_t dice;
        bool perfect;
        int16_t waterLevel; // classic units; the surface is at -level x 0.025
        int32_t registeredChance; // -1: none registered
        bool passes;
    };
    // The player's centre stands at 0.92: feet less than 0.25 above the water
    // when y + 1.9 - 0.95 - 0.9 - 1.2 = -0.23 is below the surface.
    const Case cases[] = {
        {"a good roll", 0, false, PlayerPlace::noWaterLevel, -1, true},
        {"a bad roll", 99, false, PlayerPlace::noWaterLevel, -1, false},
        {"perfect climbing", 99, true, PlayerPlace::noWaterLevel, -1, true},
        {"feet just above dungeon water", 99, false, 8, -1, true},      // surface -0.2
        {"feet well above dungeon water", 99, false, 20, -1, false},    // surface -0.5
        {"the rules' chance of 100", 99, false, PlayerPlace::noWaterLevel, 100, true},
        {"the rules' chance of 0", 0, false, PlayerPlace::noWaterLevel, 0, false},
    };
    for (const Case& c : cases)
    {
        FixDice(c.dice);
        climbing->SetPerfectClimbing(c.perfect);
        const int16_t level = c.waterLevel;
        // The level is captured by value because the callback outlives this pass of the loop. Only
        // the water cases count as inside a dungeon; the others report no water and no interior.
        GameServices::PlayerPlace = [level] {
            PlayerPlace place;
            place.inside = place.insideDungeon = level != PlayerPlace::noWaterLevel;
            place.blockWaterLevel = level;
            return place;
        };
        // Cleared in each pass, so a case without a registered chance can't inherit one from an
        // earlier row. The one left by the last row goes when the fixture resets MotionServices.
        MotionServices::ClimbingChance = nullptr;
        if (c.registeredChance >= 0)
        {
            const int32_t chance = c.registeredChance;
            MotionServices::ClimbingChance = [chance](int32_t) { return chance; };
        }
        // Read afresh for each case, because the count keeps growing over the loop. The use is
        // tallied for failed checks and for those that can't fail, too.
        const int32_t tallies = ClimbingTallies();
        EXPECT_EQ(climbing->ClimbingSkillCheck(ClimbingMotor::startClimbMinChance), c.passes) << c.name;
        EXPECT_EQ(ClimbingTallies(), tallies + 1) << c.name << ": one use of Climbing";
    }
}

TEST_F(ClimbingMotorTest, DriftingRestartsTheAttemptAndAFallAlongAWallAllowsMore)
{
    Hold(KeyCode::W);
    ASSERT_GT(StepsUntil([this] { return HasFlag(motor->CollisionFlags(), CollisionFlags::Sides); }, 100), 0);
    // 10 steps are 0.2 s: enough to bring the timer above 0.1, but well short of the 0.769 s at
    // which the climb would start and leave no attempt to interrupt.
    for (int32_t i = 0; i < 10; ++i)
        Step();
    ASSERT_GT(climbing->ClimbingStartTimer(), 0.1f);
    // A drift of 0.12 sideways along the wall ends the attempt.
    player->transform().SetPosition(Position() + Vector3(0.13f, 0.0f, 0.0f));
    Step();
    // W is still held, so the zero comes from the sideways move of 0.13, just over the tolerance
    // of 0.12, and not from a released key.
    EXPECT_FLOAT_EQ(climbing->ClimbingStartTimer(), 0.0f);
    Release(KeyCode::W);

    struct Case
    {
        const char* name;
        bool advanced;
        bool falling;
        float tolerance;
        float period;
    };
    // The wider tolerance and shorter period need both conditions together, so each of the other
    // rows drops one of them. 5 ticks are about 0.27 s, against 0.77 s for 14.
    const Case cases[] = {
        {"classic, falling", false, true, 0.12f, 14.0f},
        {"advanced, falling", true, true, 0.9f, 5.0f},
        {"advanced, standing", true, false, 0.12f, 14.0f},
    };
    for (const Case& c : cases)
    {
        SetAdvancedClimbing(c.advanced);
        acrobat->SetFalling(c.falling);
        // Called directly with no Step between, so that the check sees the falling state set just
        // above and not one worked out by a fixed step.
        climbing->ClimbingCheck();
        EXPECT_FLOAT_EQ(climbing->StartClimbHorizontalTolerance(), c.tolerance) << c.name;
        EXPECT_FLOAT_EQ(climbing->StartClimbSkillCheckFrequency(), c.period) << c.name;
    }
}

TEST_F(ClimbingMotorTest, AnAdvancedClimbEndsOnlyOnCrouchOrJumpWithWallEject)
{
    SetAdvancedClimbing(true);
    ASSERT_GT(ClimbTheWall(), 0);
    Release(KeyCode::W);
    // 0.2 s without W, far longer than the two steps after which a classic climb has ended.
    for (int32_t i = 0; i < 10; ++i)
        Step();
    EXPECT_TRUE(climbing->IsClimbing()) << "letting go of W holds on";
    Hold(KeyCode::C);
    // The first step takes in the key and the second acts on it, so the count must be exactly 2.
    ASSERT_EQ(StepsUntil([this] { return !climbing->IsClimbing(); }, 3), 2) << "from the next fixed step";
    // Must be read before the next Step, which clears it.
    EXPECT_TRUE(climbing->WallEject());
    Step();
    EXPECT_FALSE(climbing->WallEject()) << "for that one step";
    Release(KeyCode::C);
}

TEST_F(ClimbingMotorTest, ASaveRecordRoundTripsAndRestoresOnlyAUsableAdvancedClimb)
{
    AdvancedClimbingData_v1 saved;
    saved.isClimbing = true;
    saved.climbingStartTimer = 0.5f;
    saved.climbingContinueTimer = 0.25f;
    saved.wallDirection = Vector3(0.0f, 0.0f, 1.0f);
    saved.myLedgeDirection = Vector3(0.0f, 0.0f, 1.0f);
    // ordered_json keeps the fields in the order they were written, which makes the comparison
    // with a fixed string possible. The timers 0.5 and 0.25 are exact in binary, so no rounding
    // digits show up in the text.
    const nlohmann::ordered_json json = saved;
    EXPECT_EQ(json.dump(), R"({"$version":"v1","isClimbing":true,"climbingStartTimer":0.5,"climbingContinueTimer":0.25,)"
                           R"("wallDirection":{"x":0.0,"y":0.0,"z":1.0},"myLedgeDirection":{"x":0.0,"y":0.0,"z":1.0}})");
    const AdvancedClimbingData_v1 read = json.get<AdvancedClimbingData_v1>();
    EXPECT_TRUE(read.isClimbing);
    EXPECT_FLOAT_EQ(read.climbingContinueTimer, 0.25f);
    EXPECT_FLOAT_EQ(read.myLedgeDirection.z, 1.0f);

    // This same record is accepted at the end of the test, so the setting alone is what refuses it
    // here.
    climbing->RestoreSaveData(saved);
    EXPECT_FALSE(climbing->IsClimbing()) << "advanced climbing is off";

    SetAdvancedClimbing(true);
    // Each record spoils one direction and keeps the other usable, which shows that either one is
    // enough to refuse the restore.
    AdvancedClimbingData_v1 broken = saved;
    broken.wallDirection = Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
    AdvancedClimbingData_v1 zero = saved;
    zero.myLedgeDirection = Vector3::zero();
    for (const AdvancedClimbingData_v1& bad : {broken, zero})
    {
        // A new capture for each record, so the warning about the first can't satisfy the check
        // for the second.
        fixtures::LogCapture log;
        climbing->RestoreSaveData(bad);
        EXPECT_FALSE(climbing->IsClimbing());
        EXPECT_TRUE(log.Contains(LogType::Warning, "unusable wall"));
    }
    // A non-finite number is written as null and read back as zero.
    const AdvancedClimbingData_v1 nulled =
        nlohmann::ordered_json::parse(nlohmann::ordered_json(broken).dump()).get<AdvancedClimbingData_v1>();
    EXPECT_FLOAT_EQ(nulled.wallDirection.x, 0.0f);

    climbing->RestoreSaveData(saved);
    EXPECT_TRUE(climbing->IsClimbing());
    EXPECT_FLOAT_EQ(motor->FreezeMotor(), 1.0f);
    // No step runs between restoring and saving, so the start timer must come back as exactly 0.5.
    const AdvancedClimbingData_v1 again = climbing->GetSaveData();
    EXPECT_TRUE(again.isClimbing);
    EXPECT_FLOAT_EQ(again.climbingStartTimer, 0.5f);
}

TEST_F(ClimbingMotorTest, TheConsoleCommandsAnswer)
{
    const auto run = [](const char* command, std::vector<std::string> args) {
        return ConsoleCommandsDatabase::ExecuteCommand(command, args);
    };
    EXPECT_EQ(run("debug_climb", {}), "Climbing debug is not enabled");
    EXPECT_EQ(run("debug_climb", {"1"}), "Success");
    EXPECT_EQ(run("debug_climb", {}), "Climbing debug is enabled");
    EXPECT_EQ(climbing->DebugLines().size(), 22u);
    EXPECT_EQ(climbing->DebugLines()[0], "releasedFromCeiling: False");
    // Index 21 is the last of the 22 lines. It reads False because tpc, which toggles the value,
    // is run only further down.
    EXPECT_EQ(climbing->DebugLines()[21], "perfectClimbing: False");
    EXPECT_EQ(run("debug_climb", {"0"}), "Success");
    EXPECT_FALSE(climbing->DebugOverlayShown());
    for (const char* bad : {"2", "yes"})
        EXPECT_EQ(run("debug_climb", {bad}), std::string("Invalid argument '") + bad + "': expected '0' or '1'");
    EXPECT_EQ(run("tpc", {}), "Perfect climbing is now on");
    EXPECT_TRUE(climbing->PerfectClimbing());
    EXPECT_EQ(run("tpc", {}), "Perfect climbing is now off");
}

TEST_F(ClimbingMotorTest, NeitherAMovingActionObjectNorAnEnemyIsClimbable)
{
    // The unit cubes stand 2 apart and far from the player, so none touches another or the
    // climber.
    MeshCollider* plain = AddMeshBox("plain", Vector3(50, 0, 50), Vector3::one());
    MeshCollider* idle = AddMeshBox("idle", Vector3(52, 0, 50), Vector3::one());
    idle->sceneObject().AddComponent<KorvanmereAction>();
    MeshCollider* moving = AddMeshBox("moving", Vector3(54, 0, 50), Vector3::one());
    // The idle cube carries the same component and stays climbable, so it is the playing state
    // that rules this one out.
    moving->sceneObject().AddComponent<KorvanmereAction>()->SetCurrentState(ActionState::PlayingForward);
    MeshCollider* enemy = AddMeshBox("enemy", Vector3(56, 0, 50), Vector3::one());
    enemy->sceneObject().AddComponent<KorvanmereEnemy>();
    EXPECT_TRUE(ClimbingMotor::IsClimbable(plain));
    EXPECT_TRUE(ClimbingMotor::IsClimbable(idle));
    EXPECT_FALSE(ClimbingMotor::IsClimbable(moving));
    EXPECT_FALSE(ClimbingMotor::IsClimbable(enemy));
}

TEST(ClimbingGeometryTest, LinesMeetOnlyWhenCoplanarAndNotParallel)
{
    // The first line is the x axis; the second starts at (3, 0, -2) and runs along z, so they
    // cross at (3, 0, 0).
    const std::optional<Vector3> meet = ClimbingMotor::LineIntersection(Vector3(0, 0, 0), Vector3(1, 0, 0),
                                                                        Vector3(3, 0, -2), Vector3(0, 0, 1));
    ASSERT_TRUE(meet);
    EXPECT_NEAR(meet->x, 3.0f, 1e-5f);
    EXPECT_NEAR(meet->z, 0.0f, 1e-5f);
    EXPECT_FALSE(ClimbingMotor::LineIntersection(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1),
                                                 Vector3(1, 0, 0)))
        << "parallel";
    // The second line runs along z at height 1 and passes over the x axis without touching it.
    EXPECT_FALSE(ClimbingMotor::LineIntersection(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                                 Vector3(0, 0, 1)))
        << "skew";

    struct Case
    {
        float h, a;
        bool inside;
    };
    const float r = 0.35f;
    // Distance and angle count together: with r = 0.35, 0.51 is inside at 67 but not at 60, and
    // 0.55 is too far at 67. At 45, 0.41 is inside and 0.38 is too near.
    for (const Case& c : {Case{r + 0.16f, 67.0f, true}, Case{r + 0.16f, 60.0f, false}, Case{r + 0.06f, 45.0f, true},
                          Case{r + 0.03f, 45.0f, false}, Case{r + 0.2f, 67.0f, false}})
        EXPECT_EQ(ClimbingMotor::IsInsideCorner(c.h, r, c.a), c.inside) << c.h << " " << c.a;
}


namespace {

// A pillar of mesh 3 wide (x -1.5 to 1.5) and 3 deep (z 1 to 4): its near
// face meets its side faces in outside corners at x -1.5 and 1.5, z 1.
class ClimbingCornerTest : public fixtures::ClimbFixture
{
protected:
    void SetUp() override
    {
        AddFloor();
        AddMeshBox("pillar", Vector3(0.0f, 5.0f, 2.5f), Vector3(3.0f, 10.0f, 3.0f));
        BuildClimber();
        ASSERT_TRUE(Settle());
        FixDice(0);
        // Turned on only once the player has settled; the strafe needs it, since a classic climb
        // would end when W is released.
        SetAdvancedClimbing(true);
    }
    void TearDown() override { SetAdvancedClimbing(false); }

    // Climbs the near face, then strafes (D right, A left) round the corner
    // on that side and on along the side face.
    void StrafeRoundTheCorner(bool right)
    {
        // Multiplying x by this mirrors the left side onto the right, so one set of bounds serves
        // both: at x = -1.85 on the left the product is 1.85.
        const float side = right ? 1.0f : -1.0f;
        Hold(KeyCode::W);
        ASSERT_GT(StepsUntil([this] { return climbing->IsClimbing(); }, 300), 0);
        Release(KeyCode::W);
        const KeyCode key = right ? KeyCode::D : KeyCode::A;
        Hold(key);
        // Beyond 1.5 in x the player is past the side face, and beyond 1.2 in z past the near face
        // at z = 1, so both together mean the corner has been turned.
        const int32_t steps =
            StepsUntil([this, side] { return Position().x * side > 1.5f && Position().z > 1.2f; }, 600);
        EXPECT_GT(steps, 0) << "the player goes round the corner; stopped at " << Position().x << ", "
                            << Position().z;
        // Another second of the same key must carry the player on along the side face, not leave
        // them stuck at the corner.
        for (int32_t i = 0; i < 50; ++i)
            Step();
        Release(key);
        Step();
        EXPECT_TRUE(climbing->IsClimbing());
        EXPECT_GT(Position().z, 1.5f) << "along the side face";
        EXPECT_NEAR(Position().x * side, 1.5f + controller->radius(), 0.15f) << "against the side face";
        // The grab direction points into the wall, so on the right face, with the player at
        // positive x, it is -1 in x, and on the left face +1.
        EXPECT_NEAR(climbing->WallGrabDirection().x, -side, 0.05f) << "grabbing the side face";
        EXPECT_NEAR(climbing->WallGrabDirection().z, 0.0f, 0.05f);
    }
};

} // namespace

TEST_F(ClimbingCornerTest, AnAdvancedClimbStrafesRightRoundAnOutsideCornerOntoTheAdjacentWall)
{
    StrafeRoundTheCorner(true);
}

TEST_F(ClimbingCornerTest, AnAdvancedClimbStrafesLeftRoundAnOutsideCornerOntoTheAdjacentWall)
{
    StrafeRoundTheCorner(false);
}

} // namespace km
