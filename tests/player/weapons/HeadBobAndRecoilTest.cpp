/*
 * Checks how the camera moves on its own: the bob while walking, crouching, riding or swimming,
 * and the sway after a loss of health. The tests step frames under simulated keys or states and
 * compare the camera's local position, or the bobber's style, with the rest taken at the end of
 * set-up. The sway test feeds its losses through a WeaponServices hook, which outlives the test
 * body, so the fixture resets the services when it is destroyed.
 */
#include "../motor/MotorFixture.h"

#include "player/transitions/PlayerEnterExit.h"
#include "player/weapons/CameraRecoiler.h"
#include "player/weapons/HeadBobber.h"
#include "player/weapons/WeaponServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

class HeadBobAndRecoilTest : public fixtures::MotorFixture
{
protected:
    // The recoil test's hook captures that test's locals by reference, so it must be gone before
    // another test runs a frame. The destructor runs even when an ASSERT has ended the test early.
    ~HeadBobAndRecoilTest() override { WeaponServices::Reset(); }

    void SetUp() override
    {
        AddFloor();
        BuildPlayer();
        bobber = player->AddComponent<HeadBobber>();
        Settle();
        rest = camera->transform().localPosition();
    }

    HeadBobber* bobber = nullptr;
    Vector3 rest;
};

TEST_F(HeadBobAndRecoilTest, AtRestTheCameraStaysExactlyAtRest)
{
    const Quaternion before = camera->transform().localRotation();
    Run(1.0f);
    EXPECT_EQ(camera->transform().localPosition(), bobber->RestPos());
    EXPECT_EQ(camera->transform().localRotation(), before);
}

TEST_F(HeadBobAndRecoilTest, WalkingSwingsAndStoppingReturnsToRest)
{
    Hold(KeyCode::W);
    float highest = rest.y, widest = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        Frame();
        highest = std::max(highest, camera->transform().localPosition().y);
        widest = std::max(widest, std::fabs(camera->transform().localPosition().x));
    }
    EXPECT_EQ(bobber->BobStyle(), BobbingStyle::Walking);
    EXPECT_GT(highest, rest.y + 0.01f);
    EXPECT_LE(highest, rest.y + 0.062f + 1e-4f);
    EXPECT_LE(widest, 0.045f + 1e-4f);
    Release(KeyCode::W);
    Run(1.0f);
    EXPECT_NEAR(camera->transform().localPosition().y, rest.y, 1e-4f);
}

TEST_F(HeadBobAndRecoilTest, CrouchingMovesTheRestDown)
{
    Hold(KeyCode::C);
    // One frame of the key is enough: it is up again for the next two seconds and the player still
    // crouches.
    Frame();
    Release(KeyCode::C);
    Run(2.0f);
    ASSERT_TRUE(motor->IsCrouching());
    EXPECT_LT(bobber->RestPos().y, rest.y - 0.1f);
    EXPECT_FLOAT_EQ(camera->transform().localPosition().y, bobber->RestPos().y);
}

TEST_F(HeadBobAndRecoilTest, RidingUsesTheHorseAmounts)
{
    motor->SetIsRiding(true);
    Hold(KeyCode::W);
    Run(0.5f);
    EXPECT_EQ(bobber->BobStyle(), BobbingStyle::Horse);
    const HeadBobber::Amounts horse = HeadBobber::AmountsOf(BobbingStyle::Horse);
    EXPECT_FLOAT_EQ(horse.bobY, 0.115f);
    EXPECT_FLOAT_EQ(horse.bobX, 0.03f);
}

TEST_F(HeadBobAndRecoilTest, SwimmingDipsTheView)
{
    auto* enterExit = player->AddComponent<PlayerEnterExit>();
    enterExit->SetIsPlayerSwimming(true);
    float lowest = rest.y;
    for (int i = 0; i < 90; ++i)
    {
        Frame();
        lowest = std::min(lowest, camera->transform().localPosition().y);
    }
    EXPECT_EQ(bobber->BobStyle(), BobbingStyle::Swimming);
    EXPECT_NEAR(lowest, rest.y - 0.17f, 0.01f);
    EXPECT_NEAR(camera->transform().localPosition().x, 0.0f, 1e-6f);
}

TEST_F(HeadBobAndRecoilTest, RecoilSwaysForItsTimeAfterABigLoss)
{
    auto* recoiler = player->AddComponent<CameraRecoiler>();
    Frame();
    int32_t lost = 0;
    float percent = 0.0f;
    // Handing a loss over also clears it, so one loss is reported in one frame and cannot start
    // the sway again.
    WeaponServices::HealthLostThisFrame = [&](int32_t& l, float& p) {
        l = lost;
        p = percent;
        lost = 0;
        percent = 0.0f;
    };
    struct Case
    {
        int32_t lost;
        float percent;
        float seconds;
    };
    for (const Case c : {Case{1, 0.01f, 0.0f}, Case{25, 0.25f, 3.0f}, Case{19, 0.19f, 2.5f}})
    {
        lost = c.lost;
        percent = c.percent;
        float swayed = 0.0f;
        // This frame takes up the loss, so the loop counts the sway from the next one; the 10 s
        // cap ends a sway that would not stop. A 25 % loss sways for 3 s, about 300 steps of 0.01,
        // while 1 % leaves the count at 0.
        Frame(0.01f);
        while (recoiler->IsSwaying() && swayed < 10.0f)
        {
            swayed += 0.01f;
            Frame(0.01f);
        }
        EXPECT_NEAR(swayed, c.seconds, 0.02f) << c.percent;
    }
    lost = 40;
    percent = 0.4f;
    Frame();
    ASSERT_TRUE(recoiler->IsSwaying());
    StreamingWorldServices::OnStartLoad().Raise();
    EXPECT_FALSE(recoiler->IsSwaying());
}

} // namespace
} // namespace km
