// Rappelling backwards off ledges and hanging from ceilings, with advanced
// climbing on, on mesh ledges and ceilings made in code.
#include "ClimbFixture.h"

namespace km {

namespace {

// Sets the player with their back to a ledge, so that holding S walks them off it. BuildLedge is
// called by each test that needs a ledge, because the height decides whether a rappel starts.
class RappelTest : public fixtures::ClimbFixture
{
protected:
    void TearDown() override { SetAdvancedClimbing(false); }

    // A ledge `height` high whose edge runs along z = 0 (the ledge at z < 0),
    // the ground below; the player on it 0.5 from the edge, its back to it.
    void BuildLedge(float height)
    {
        AddFloor();
        AddMeshBox("ledge", Vector3(0.0f, height * 0.5f, -10.0f), Vector3(20.0f, height, 20.0f));
        BuildClimber(Vector3(0.0f, height, -0.5f));
        // Facing 180 degrees looks towards negative z, so S moves the player towards the edge at z
        // = 0.
        look->SetFacing(180.0f, 0.0f);
        Frame();
        ASSERT_TRUE(Settle());
        SetAdvancedClimbing(true);
        FixDice(0);
    }
};

} // namespace

TEST_F(RappelTest, BackwardsOffAHighLedgeSwoopsDownOnceAndGrapplesWhileSavingIsRefused)
{
    BuildLedge(6.0f);
    fixtures::LogCapture log;
    EXPECT_FALSE(MotionServices::RecordedConditionsPreventSave());
    Hold(KeyCode::S);
    ASSERT_GT(StepsUntil([this] { return rappel->Stage() == RappelMotor::RappelStage::Swooping; }, 200), 0);
    EXPECT_TRUE(MotionServices::RecordedConditionsPreventSave()) << "no saving from the first rappel step";
    EXPECT_EQ(rappel->Direction(), RappelMotor::RappelDirection::DownBehind);
    // Taken on the first step seen swooping, so the walk to the edge adds nothing to the drop
    // measured below.
    const float top = Position().y;
    const int32_t swoop =
        StepsUntil([this] { return rappel->Stage() != RappelMotor::RappelStage::Swooping; }, 200);
    // 0.7 s is 35 steps; the tolerance admits 33 to 37.
    EXPECT_NEAR(swoop * 0.02f, 0.7f, 0.05f) << "the swoop lasts 0.7 s";
    // The swoop drops 1.6; the motor's own fall after the last swoop step
    // adds up to one step of a 0.7 s fall.
    EXPECT_NEAR(top - Position().y, 1.6f + 0.15f, 0.2f) << "and drops 1.6";
    // The grapple may already have turned into a climb by the time the swoop is seen to end, so
    // either state is right.
    EXPECT_TRUE(rappel->Stage() == RappelMotor::RappelStage::Grappling || climbing->IsClimbing());
    EXPECT_EQ(log.Count("HUD: rappelMode"), 1);
    Release(KeyCode::S);
    Hold(KeyCode::C); // lets go of the wall
    ASSERT_GT(StepsUntil([this] { return motor->IsGrounded() && rappel->Stage() == RappelMotor::RappelStage::Inactive &&
                                         !climbing->IsClimbing(); },
                         500),
              0)
        << "lets go and lands";
    Release(KeyCode::C);
    EXPECT_FALSE(MotionServices::RecordedConditionsPreventSave());
}

TEST_F(RappelTest, OffALowLedgeThePlayerJustFalls)
{
    BuildLedge(1.5f);
    fixtures::LogCapture log;
    Hold(KeyCode::S);
    ASSERT_GT(StepsUntil([this] { return Feet() < 0.1f && motor->IsGrounded(); }, 300), 0);
    // The final state alone would miss a rappel that began and ended during the fall; the message
    // count would not.
    EXPECT_EQ(log.Count("HUD: rappelMode"), 0);
    EXPECT_FALSE(rappel->IsRappelling());
    EXPECT_FALSE(climbing->IsClimbing());
    Release(KeyCode::S);
}

TEST_F(RappelTest, WithAdvancedClimbingOffNeitherMotorActs)
{
    BuildLedge(6.0f);
    // Has to follow BuildLedge, which turns the setting on. The ledge is as high as in the swoop
    // test, so only the setting differs.
    SetAdvancedClimbing(false);
    Hold(KeyCode::S);
    for (int32_t i = 0; i < 120; ++i)
    {
        Step();
        // The test calls the hanging checks itself after each Step, so that the hanging motor gets
        // its chance to act.
        hanging->HangingChecks();
        EXPECT_EQ(rappel->Stage(), RappelMotor::RappelStage::Inactive);
        EXPECT_FALSE(hanging->IsHanging());
    }
    Release(KeyCode::S);
}

TEST_F(RappelTest, TenTicksOfForwardPressureUnderACeilingWhileClimbingHangs)
{
    AddFloor();
    AddWall(1.0f);
    AddMeshBox("ceiling", Vector3(0.0f, 2.8f, 0.0f), Vector3(20.0f, 1.0f, 20.0f)); // underside at 2.3
    BuildClimber();
    ASSERT_TRUE(Settle());
    SetAdvancedClimbing(true);
    FixDice(0);
    fixtures::LogCapture log;
    Hold(KeyCode::W);
    ASSERT_GT(StepsUntil([this] { return climbing->IsClimbing(); }, 200), 0);
    int32_t underCeiling = -1;
    int32_t hung = -1;
    for (int32_t i = 0; i < 200 && hung < 0; ++i)
    {
        Step();
        hanging->HangingChecks();
        // Keeps only the first step within reach, the moment from which the pressure is timed.
        if (underCeiling < 0 && hanging->IsWithinHangingDistance())
            underCeiling = i;
        if (hanging->IsHanging())
            hung = i;
    }
    ASSERT_GE(underCeiling, 0);
    ASSERT_GE(hung, 0);
    const float ticks = motor->systemTimerUpdatesDivisor * 10.0f;
    // 10 ticks are about 0.55 s, or between 27 and 28 steps; the tolerance is 3 steps either way.
    EXPECT_NEAR((hung - underCeiling) * 0.02f, ticks, 0.06f) << "10 classic timer ticks";
    EXPECT_FALSE(climbing->IsClimbing()) << "hanging takes over from climbing";
    EXPECT_EQ(log.Count("HUD: hangingMode"), 1);
    Hold(KeyCode::C);
    // Two steps, as the key is taken in by one and acted on in the next. W is still held, so
    // crouch wins over forward pressure.
    for (int32_t i = 0; i < 2; ++i)
    {
        Step();
        hanging->HangingChecks();
    }
    EXPECT_FALSE(hanging->IsHanging()) << "crouch lets go";
    Release(KeyCode::C);
    Release(KeyCode::W);
}

} // namespace km
