/*
 * Plays casts on the spell-casting component frame by frame and checks its timing, its release
 * event and where the hands are drawn, then checks where the crosshair sits. Frames of 0.04 s move
 * a cast on by one picture each, so a test can count frames instead of measuring time. The
 * expected positions are for a screen of 1280 x 800.
 */
#include "WeaponsFixture.h"

#include "player/weapons/FPSCrosshair.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace km {
namespace {

class CastingAndCrosshairTest : public fixtures::WeaponsFixture
{
protected:
    void SetUp() override
    {
        // The files have to exist before the root is created and before a cast loads its pictures.
        WriteWeaponFiles();
        CreateRoot();
        casting = SceneObject::Create("SpellCasting")->AddComponent<FPSSpellCasting>();
    }
    FPSSpellCasting* casting = nullptr;
};

TEST_F(CastingAndCrosshairTest, ACastPlaysSevenFramesAndReleasesOnceAtFive)
{
    // Keeps the picture shown at each release, so one list proves both the number of releases and
    // their moment.
    std::vector<int32_t> releasedAt;
    Connection released = casting->OnReleaseFrame().Add([&] { releasedAt.push_back(casting->CurrentFrame()); });
    for (int cast = 0; cast < 2; ++cast)
    {
        casting->PlayOneShot(ElementTypes::Fire);
        // The limit of 100 stops a cast that does not end from hanging the test.
        int frames = 0;
        while (casting->IsPlayingAnim() && frames < 100)
        {
            Frame(0.04f);
            ++frames;
        }
        EXPECT_EQ(frames, 7) << "cast " << cast;
    }
    EXPECT_EQ(releasedAt, (std::vector<int32_t>{5, 5}));
}

TEST_F(CastingAndCrosshairTest, ASecondCastDuringOneChangesNothing)
{
    casting->PlayOneShot(ElementTypes::Fire);
    Frame(0.04f);
    const int32_t frame = casting->CurrentFrame();
    casting->PlayOneShot(ElementTypes::Cold); // no cold file: would throw if it loaded
    EXPECT_EQ(casting->CurrentFrame(), frame);
    EXPECT_EQ(casting->CurrentAnimType(), ElementTypes::Fire);
    // Once the first cast is over, the same call does throw. This proves that the call above was
    // ignored and did not quietly load a file.
    EXPECT_THROW(
        {
            while (casting->IsPlayingAnim())
                Frame(0.04f);
            casting->PlayOneShot(ElementTypes::Cold);
        },
        std::runtime_error);
}

TEST_F(CastingAndCrosshairTest, SmallFramesAreInsetFromTheSides)
{
    // Fire: records 0, 4 and 5 inset 13.4 %, the others on the edges.
    // 100 x 60 hands at 1280 / 300 wide.
    const float width = 100.0f * 1280.0f / 300.0f;
    const std::vector<float> inset = {0.134f, 0.0f, 0.0f, 0.0f, 0.134f, 0.134f};
    casting->PlayOneShot(ElementTypes::Fire);
    for (int32_t frame = 0; frame < 6; ++frame)
    {
        // A frame of no time updates the positions without moving the animation on; the 0.04 s
        // frame at the end of the loop does that.
        Frame(0.0f);
        ASSERT_EQ(casting->CurrentFrame(), frame);
        // For an inset picture the left hand starts at 0.134 x 1280 = 171.52, and the right hand
        // ends at 1108.48.
        EXPECT_NEAR(casting->LeftHandPosition().x, inset[static_cast<size_t>(frame)] * 1280.0f, 1e-3f) << frame;
        EXPECT_NEAR(casting->RightHandPosition().x + width, 1280.0f * (1.0f - inset[static_cast<size_t>(frame)]), 1e-2f)
            << frame;
        EXPECT_FLOAT_EQ(casting->LeftHandPosition().y + casting->LeftHandPosition().height, 800.0f);
        Frame(0.04f);
    }
}

TEST_F(CastingAndCrosshairTest, TheCrosshairIsCentred)
{
    auto* crosshair = SceneObject::Create("Crosshair")->AddComponent<FPSCrosshair>();
    Frame();
    EXPECT_FLOAT_EQ(crosshair->Position().width, 0.0f);
    crosshair->CrosshairTexture = std::make_shared<Texture2D>(16, 10);
    Frame();
    // (1280 - 16) / 2 = 632 across and (800 - 10) / 2 = 395 down.
    EXPECT_FLOAT_EQ(crosshair->Position().x, 632.0f);
    EXPECT_FLOAT_EQ(crosshair->Position().y, 395.0f);
    EXPECT_FLOAT_EQ(FPSCrosshair::alpha, 0.75f);
}

} // namespace
} // namespace km
