/*
 * Checks how fast the player jumps, how long a held jump waits after landing, and what a fall
 * reports and costs. Some tests call the acrobat motor directly, so that heights and speeds are
 * exact numbers; others drop the player and let the simulation run to the ground. The results are
 * read in two places: a recorder on the player keeps the messages sent to it with their values,
 * and the entity holds the health that is left. The player is not settled during set-up, so a test
 * either settles it or puts it where it needs it.
 */
#include "MotorFixture.h"

namespace km {

namespace {

class AcrobatMotorTest : public fixtures::MotorFixture
{
protected:
    fixtures::MessageRecorder* messages = nullptr;

    void SetUp() override
    {
        AddFloor();
        BuildPlayer();
        // The recorder sits on the player's own object so that messages sent to the player reach
        // it; it can be added only after BuildPlayer.
        messages = player->AddComponent<fixtures::MessageRecorder>();
    }

    // The vertical speed a jump would start with now.
    float JumpSpeed()
    {
        Hold(KeyCode::Space);
        Frame(); // the action is held from this frame on
        Vector3 move;
        // The speed is written into a local vector, so it can be read without being applied to the
        // player as movement.
        acrobat->HandleJumpInput(move);
        Release(KeyCode::Space);
        return move.y;
    }

    // Lands a fall from `height` above the player's current level, ending
    // with the player at y = 1 (so that the heights are exact).
    void Land(float height)
    {
        player->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        // The order matters: the position comes first, then the old fall is cleared, then the
        // start is raised above the present level. For a height of 10 the fall runs from 11 to 1.
        acrobat->ClearFallingDamage();
        acrobat->SetFalling(true);
        acrobat->AdjustFallStart(height);
        acrobat->CheckFallingDamage();
    }

    // Measured from full health, so a test with several falls has to restore the health between
    // them.
    int32_t HealthLost() const { return entity.MaxHealth() - entity.CurrentHealth(); }
};

} // namespace

TEST_F(AcrobatMotorTest, JumpSpeedGrowsWithTheJumpingSkill)
{
    ASSERT_TRUE(Settle());
    struct Case
    {
        int16_t jumping;
        bool crouched;
        bool riding;
        float speed;
    };
    // The speeds fit 4.5 x (1 + skill / 200), times 0.8 when crouched and 1.4 when riding. A skill
    // of 100 gives 4.5 x 1.5 = 6.75, crouched 5.4; a rider with 50 gets 4.5 x 1.25 x 1.4 = 7.875.
    const Case cases[] = {
        {0, false, false, 4.5f}, {100, false, false, 6.75f}, {0, true, false, 3.6f},
        {100, true, false, 5.4f}, {50, false, true, 7.875f},
    };
    for (const Case& c : cases)
    {
        entity.skills[static_cast<size_t>(KMCareer::Skills::Jumping)] = c.jumping;
        motor->SetIsCrouching(c.crouched);
        motor->SetIsRiding(c.riding);
        EXPECT_FLOAT_EQ(JumpSpeed(), c.speed) << "Jumping " << c.jumping << (c.crouched ? ", crouched" : "")
                                             << (c.riding ? ", riding" : "");
        // The next case must jump from the ground again, so what the last one started has to end
        // first.
        ASSERT_TRUE(Settle());
    }
    motor->SetIsCrouching(false);
    motor->SetIsRiding(false);
    entity.enhancedJumping = true;
    entity.athleticism = true;
    entity.improvedAthleticism = true;
    entity.skills[static_cast<size_t>(KMCareer::Skills::Jumping)] = 0;
    // With the skill at 0 and both postures cleared the base is 4.5 again, so the factor of 1.8
    // belongs to the three bonuses together.
    EXPECT_FLOAT_EQ(JumpSpeed(), 4.5f * 1.8f) << "athleticism, improved, the jump spell";
}

TEST_F(AcrobatMotorTest, HoldingJumpOnLandingJumpsOnlyAfterATenthOfASecondGrounded)
{
    player->transform().SetPosition(Vector3(0.0f, StandingY + 0.5f, 0.0f));
    Hold(KeyCode::Space);
    // The player may still count as grounded from before it was lifted. Waiting until it has been
    // seen in the air keeps that from being taken for the landing.
    bool airborne = false;
    float landed = -1.0f;
    float tookOff = -1.0f;
    for (float t = 0.0f; t < 1.0f && tookOff < 0.0f; t += 0.02f)
    {
        Step();
        airborne = airborne || !motor->IsGrounded();
        if (airborne && landed < 0.0f && motor->IsGrounded())
            landed = t;
        if (landed >= 0.0f && acrobat->Jumping())
            tookOff = t;
    }
    ASSERT_GE(landed, 0.0f);
    ASSERT_GE(tookOff, 0.0f) << "jumps once grounded long enough";
    EXPECT_GE(tookOff - landed, 0.1f - 1e-4f);
    // Time passes in steps of 0.02, so the jump may come one step after the tenth of a second is
    // full; 1e-4 covers the rounding of the summed times.
    EXPECT_LE(tookOff - landed, 0.1f + 0.02f + 1e-4f);
}

TEST_F(AcrobatMotorTest, LandingReportsHardAndDamagingFalls)
{
    struct Case
    {
        const char* name;
        float height;
        int32_t tile;
        bool inside;
        int32_t damageReports, hardReports, healthLost;
    };
    // Both limits are exclusive: exactly 5 is hard but does no damage, and exactly 2.5 is neither.
    // A damaging fall is not reported as hard as well. The cost fits (height - 5) x 5, so 10 units
    // take 25.
    const Case cases[] = {
        {"10 units", 10.0f, 100, false, 1, 0, 25},
        {"exactly 5", 5.0f, 100, false, 0, 1, 0},
        {"exactly 2.5", 2.5f, 100, false, 0, 0, 0},
        {"onto deep water", 10.0f, 0, false, 0, 0, 0},
        // Inside, the tile index is the last exterior's: no water there.
        {"inside over a stale deep-water tile", 10.0f, 0, true, 1, 0, 25},
    };
    StreamingWorld* world = AddWorld(100);
    for (const Case& c : cases)
    {
        // Health and messages start afresh, so the counts below belong to this landing alone.
        entity.SetHealth(entity.MaxHealth());
        messages->received.clear();
        world->SetPlayerTileMapIndex(c.tile);
        SetInside(c.inside);
        Land(c.height);
        EXPECT_FALSE(acrobat->Falling()) << c.name;
        EXPECT_EQ(messages->Count("ApplyPlayerFallDamage"), c.damageReports) << c.name;
        EXPECT_EQ(messages->Count("HardFallAlert"), c.hardReports) << c.name;
        EXPECT_EQ(HealthLost(), c.healthLost) << c.name;
    }
}

TEST_F(AcrobatMotorTest, AFallOfTenUnitsCostsTwentyFiveHealth)
{
    // Dropped 10.1 above the floor: the fall starts in the first airborne step.
    player->transform().SetPosition(Vector3(0.0f, StandingY + 10.1f, 0.0f));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(messages->Count("ApplyPlayerFallDamage"), 1);
    // The value sent with the message is the height fallen, not the damage.
    EXPECT_NEAR(messages->received.front().second, 10.1f, 0.05f);
    EXPECT_EQ(HealthLost(), 25);
}

TEST_F(AcrobatMotorTest, ACancelMidFallCountsOnlyTheRestOfTheFall)
{
    player->transform().SetPosition(Vector3(0.0f, StandingY + 14.0f, 0.0f));
    // At least 7 of the 14 units are behind the player when the cancel comes, so at most 7 remain.
    // They cost no more than (7 - 5) x 5 = 10, well under the 15 allowed below.
    while (Position().y > StandingY + 7.0f)
        Step();
    motor->SetCancelMovement(true);
    Step(); // the cancel: no movement
    // Read after the cancelled step, this is the level from which the fall has to be counted anew.
    const float restart = Position().y;
    ASSERT_TRUE(Settle());
    ASSERT_EQ(messages->Count("ApplyPlayerFallDamage"), 1);
    EXPECT_NEAR(messages->received.front().second, restart - StandingY, 0.05f);
    EXPECT_LT(HealthLost(), 15) << "not the 45 of the whole fall";
}

TEST_F(AcrobatMotorTest, ASlowFallNeverHurts)
{
    entity.slowFalling = true;
    player->transform().SetPosition(Vector3(0.0f, StandingY + 12.0f, 0.0f));
    ASSERT_TRUE(Settle(8.0f));
    // Twelve units would otherwise cost 35. An empty list also rules out the milder hard-fall
    // message.
    EXPECT_TRUE(messages->received.empty());
    EXPECT_EQ(HealthLost(), 0);
}

} // namespace km
