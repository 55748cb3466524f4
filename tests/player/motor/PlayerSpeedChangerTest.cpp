/*
 * Checks the speed formulas of PlayerSpeedChanger, the lists of factors that scale them, and the
 * rules for running. The Get methods for walking and running give the plain speed from the
 * entity's attributes, while the Refresh methods multiply it by the factors in the matching list.
 * A factor is added under a generated id that the caller keeps to remove it later. Most tests read
 * speeds straight after a change; only the running test needs frames and a settled player.
 */
#include "MotorFixture.h"

#include <string>

namespace km {

namespace {

class SpeedChangerTest : public fixtures::MotorFixture
{
protected:
    void SetUp() override
    {
        AddFloor();
        BuildPlayer();
    }

    // Writes straight to the entity and tells the speed changer nothing, so a cached speed has to
    // notice the change by itself.
    void SetSpeed(int32_t speed) { entity.stats[static_cast<size_t>(KMCareer::Stats::Speed)] = speed; }
};

} // namespace

TEST_F(SpeedChangerTest, SpeedsFollowTheSpeedAttributeByTheClassicRules)
{
    // The rows sit around the switch at 30: at 20, x is 35 and walking gives 20 + 150 - 35 = 135;
    // at 30, x is (100 - 30) / 2 = 35, so both rules agree there; at 31 it is 34.5, giving 146.5.
    // At 100, x is 0 and walking and running share the same 250 before the running factor of 1.6.
    struct Case
    {
        int32_t speed;
        float walk, run, crouch, horse;
    };
    // walk (S + 150 - x) / 39.5, x = 35 below 30, else (100 - S) / 2;
    // run (S + 150) / 39.5 x (Running 50 / 200 + 1.35); crouch (S + 50) / 39.5; horse (375 + S) / 39.5.
    const Case cases[] = {
        {20, 135.0f / 39.5f, 170.0f / 39.5f * 1.6f, 70.0f / 39.5f, 395.0f / 39.5f},
        {30, 145.0f / 39.5f, 180.0f / 39.5f * 1.6f, 80.0f / 39.5f, 405.0f / 39.5f},
        {31, 146.5f / 39.5f, 181.0f / 39.5f * 1.6f, 81.0f / 39.5f, 406.0f / 39.5f},
        {50, 175.0f / 39.5f, 200.0f / 39.5f * 1.6f, 100.0f / 39.5f, 425.0f / 39.5f},
        {100, 250.0f / 39.5f, 250.0f / 39.5f * 1.6f, 150.0f / 39.5f, 475.0f / 39.5f},
    };
    for (const Case& c : cases)
    {
        SetSpeed(c.speed);
        EXPECT_FLOAT_EQ(speeds->GetWalkSpeed(), c.walk) << "Speed " << c.speed;
        EXPECT_FLOAT_EQ(speeds->GetBaseSpeed(), c.walk) << "Speed " << c.speed << ": no factors, at once";
        EXPECT_FLOAT_EQ(speeds->GetRunSpeed(), c.run) << "Speed " << c.speed;
        motor->SetIsCrouching(true);
        EXPECT_FLOAT_EQ(speeds->GetBaseSpeed(), c.crouch) << "Speed " << c.speed;
        // Each state is undone before the next is tried, since GetBaseSpeed picks its formula from
        // the motor's current state and the next row expects walking.
        motor->SetIsCrouching(false);
        motor->SetIsRiding(true);
        EXPECT_FLOAT_EQ(speeds->GetBaseSpeed(), c.horse) << "Speed " << c.speed;
        // CanRun returns a callable, hence the second pair of parentheses.
        EXPECT_FALSE(speeds->CanRun()()) << "no running on horseback";
        motor->SetIsRiding(false);
    }
    // Swimming 50: a quarter of the speed plus a quarter again.
    EXPECT_FLOAT_EQ(speeds->GetSwimSpeed(4.0f), 2.0f);
    entity.enhancedClimbing = true;
    EXPECT_FLOAT_EQ(speeds->GetClimbingSpeed(3.0f), 2.0f);
}

TEST_F(SpeedChangerTest, FactorsAreCachedUntilTheirListOrTheSpeedChanges)
{
    const float walk = speeds->GetWalkSpeed();
    std::string doubled;
    ASSERT_TRUE(speeds->AddWalkSpeedMod(doubled, 2.0f));
    EXPECT_EQ(doubled.size(), 36u) << doubled;
    EXPECT_FLOAT_EQ(speeds->RefreshWalkSpeed(), walk * 2.0f);
    // Asking twice must not apply the factor twice: the result stays at walk x 2, not x 4.
    EXPECT_FLOAT_EQ(speeds->RefreshWalkSpeed(), walk * 2.0f);
    SetSpeed(100);
    EXPECT_FLOAT_EQ(speeds->RefreshWalkSpeed(), speeds->GetWalkSpeed() * 2.0f) << "a new Speed recomputes";
    // Back to the value at which `walk` was measured, as the comparisons below rely on it.
    SetSpeed(50);

    // Removing the factor, then adding another without asking for a refresh,
    // must not leave the removed one in the product.
    EXPECT_TRUE(speeds->RemoveSpeedMod(doubled, false, false));
    EXPECT_FLOAT_EQ(speeds->RefreshWalkSpeed(), walk);
    std::string tripled;
    ASSERT_TRUE(speeds->AddWalkSpeedMod(tripled, 3.0f, false));
    EXPECT_NE(tripled, doubled);
    // A product that still held the removed factor would give walk x 6 here.
    EXPECT_FLOAT_EQ(speeds->RefreshWalkSpeed(), walk * 3.0f);

    // Run factors are a list of their own; a reset empties both.
    std::string fast;
    ASSERT_TRUE(speeds->AddRunSpeedMod(fast, 1.5f, false));
    EXPECT_FLOAT_EQ(speeds->RefreshRunSpeed(), speeds->GetRunSpeed() * 1.5f);
    // Without further arguments only the walk list is searched, so the id of a run factor is not
    // found and the factor stays in place.
    EXPECT_FALSE(speeds->RemoveSpeedMod(fast)) << "not a walk factor";
    EXPECT_TRUE(speeds->ResetSpeed(true, true));
    EXPECT_FLOAT_EQ(speeds->RefreshWalkSpeed(), walk);
    EXPECT_FLOAT_EQ(speeds->RefreshRunSpeed(), speeds->GetRunSpeed());
    // With neither list chosen there is nothing to reset, and the call says so by returning false.
    EXPECT_FALSE(speeds->ResetSpeed(false, false));
}

TEST_F(SpeedChangerTest, RefusesFactorsThatAreNotPositive)
{
    // NaN needs its own case because each ordered comparison with it is false: a test for `factor
    // <= 0` alone would let it in.
    for (const float factor : {0.0f, -1.0f, std::nanf("")})
    {
        std::string uid = "stale";
        EXPECT_FALSE(speeds->AddWalkSpeedMod(uid, factor)) << factor;
        // A refused call empties the caller's id, so an old one cannot be mistaken for the id of a
        // new factor.
        EXPECT_TRUE(uid.empty()) << factor;
        EXPECT_FALSE(speeds->AddRunSpeedMod(uid, factor)) << factor;
    }
    EXPECT_EQ(speeds->WalkSpeedModCount(), 0u);
    EXPECT_EQ(speeds->RunSpeedModCount(), 0u);
    // An empty or unknown id is a plain failure, so the empty id left by a refused call can be
    // passed here.
    EXPECT_FALSE(speeds->RemoveSpeedMod(""));
    EXPECT_FALSE(speeds->RemoveSpeedMod("no-such-factor"));
}

TEST_F(SpeedChangerTest, RunningStartsOnTheGroundAndLastsThroughAJump)
{
    ASSERT_TRUE(Settle());
    Hold(KeyCode::LeftAlt);
    Run(0.1f);
    EXPECT_TRUE(speeds->IsSneaking());
    // Left Alt stays held from here on, so running has to win over a sneak key that is still down.
    Hold(KeyCode::LeftShift);
    Hold(KeyCode::W);
    Run(0.1f);
    EXPECT_TRUE(motor->IsRunning());
    EXPECT_FALSE(speeds->IsSneaking()) << "running cancels sneaking";
    EXPECT_TRUE(input->MaximizeJoystickMovement());

    // Airborne the running state stays; released in the air, running still lasts until landing.
    Hold(KeyCode::Space);
    Run(0.15f);
    ASSERT_FALSE(motor->IsGrounded());
    Release(KeyCode::Space);
    // The run key is let go in mid-air; both the running state and the speed must hold until the
    // player lands.
    Release(KeyCode::LeftShift);
    Run(0.05f);
    ASSERT_FALSE(motor->IsGrounded());
    EXPECT_TRUE(motor->IsRunning());
    EXPECT_FLOAT_EQ(motor->Speed(), speeds->RefreshRunSpeed());
    ASSERT_TRUE(Settle());
    // W is still down after landing, so the player keeps moving, but without the run key it no
    // longer runs.
    EXPECT_FALSE(motor->IsRunning());
}

} // namespace km
