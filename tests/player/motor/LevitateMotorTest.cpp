/*
 * Drives the player through open air and dungeon water and checks where LevitateMotor takes it:
 * along the view direction, up with the float-up key, or down under too much weight. Held keys act
 * only as frames run, so the tests measure how Position() changes over a timed run. The water
 * height reaches the motor through the GameServices::PlayerPlace hook, which a test sets before it
 * starts swimming.
 */
#include "MotorFixture.h"

namespace km {

namespace {

class LevitateMotorTest : public fixtures::MotorFixture
{
protected:
    void SetUp() override
    {
        // Far below: the player is in the open.
        AddBox("floor", Vector3(0.0f, -100.5f, 0.0f), Vector3(200, 1, 200));
        BuildPlayer();
    }

    // Dungeon water whose surface is at `surface`.
    static void SetWaterSurface(float surface)
    {
        // The level is stored negated in units of 0.025, and the cast drops the fraction: a
        // surface of 2.92 gives -116.8, is stored as -116 and reads back as 2.9. The lambda
        // captures by value because it runs after this function has returned.
        GameServices::PlayerPlace = [surface] {
            PlayerPlace place;
            place.inside = place.insideDungeon = true;
            place.blockWaterLevel = static_cast<int16_t>(-surface / 0.025f);
            return place;
        };
    }
};

} // namespace

TEST_F(LevitateMotorTest, LookingUpAndForwardRisesAtTheLevitationSpeed)
{
    levitate->SetLevitating(true);
    look->SetFacing(0.0f, -45.0f); // negative pitch looks up
    Hold(KeyCode::W);
    // One frame lets the key take effect before the start is measured.
    Frame();
    const Vector3 start = Position();
    Run(1.0f);
    Release(KeyCode::W);
    const Vector3 moved = Position() - start;
    EXPECT_NEAR(moved.y, 0.7071f * 4.0f, 0.05f);
    EXPECT_NEAR(moved.z, 0.7071f * 4.0f, 0.05f);
    EXPECT_FALSE(motor->IsGrounded());

    // With no input it stays where it is.
    const Vector3 still = Position();
    Run(0.5f);
    EXPECT_LT((Position() - still).magnitude(), 1e-3f);
}

TEST_F(LevitateMotorTest, StartingOrStoppingCancelsMovementOnce)
{
    Frame();
    levitate->SetLevitating(false);
    EXPECT_FALSE(motor->CancelMovement()) << "an unchanged value cancels nothing";
    levitate->SetLevitating(true);
    EXPECT_TRUE(motor->CancelMovement());
    // A fixed step uses up the request, so one change cancels movement once.
    Step();
    EXPECT_FALSE(motor->CancelMovement());
    levitate->SetSwimming(true);
    EXPECT_TRUE(motor->CancelMovement());
}

TEST_F(LevitateMotorTest, ASwimmerRisesToTheSurfaceAndAnOverloadedOneSinks)
{
    SetWaterSurface(Position().y + 2.0f);
    levitate->SetSwimming(true);
    Hold(KeyCode::PageUp);
    Run(2.0f);
    // The head, 0.32 over the centre, stops at the surface.
    const float surface = -static_cast<float>(GameServices::Place().blockWaterLevel) * 0.025f;
    EXPECT_NEAR(Position().y + 0.32f, surface, 0.05f);

    entity.carriedWeight = 63.0f; // x 4 over 250
    const float top = Position().y;
    Run(0.5f);
    // A base speed of 4.43 gives a swim speed of about 2.2, so half a second sinks the player by
    // about 1.1.
    const float swim = speeds->GetSwimSpeed(speeds->GetBaseSpeed());
    EXPECT_NEAR(top - Position().y, swim * 0.5f, 0.05f) << "sinks at the swim speed, float-up held or not";
    entity.godMode = true;
    const float sunk = Position().y;
    Run(0.25f);
    EXPECT_GT(Position().y, sunk) << "in god mode the weight does not pull";
    Release(KeyCode::PageUp);
}

} // namespace km
