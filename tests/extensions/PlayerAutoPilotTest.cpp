/*
 * Steers a bare transform with the auto-pilot and checks its headings, its destination rectangle
 * and the moment it reports arrival. Each test sets a world position on the PlayerGPS, calls
 * Update by hand and reads yawVector or counts OnArrival. No movement is simulated, so the player
 * stands exactly where Place last put it. A pilot can be aimed again with InitTargetRect and keeps
 * its arrival handlers.
 */
#include "extensions/travel/PlayerAutoPilot.h"

#include "classic_data/world/MapsFile.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/GameStatics.h"
#include "world/streaming/PlayerGPS.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Rect = PlayerAutoPilot::WorldRect;

// A position tracker and a body to steer, nothing else of the game.
class PlayerAutoPilotTest : public ::testing::Test
{
protected:
    PlayerAutoPilotTest()
    {
        fixtures::ResetGameStatics();
        SceneObject* player = SceneObject::Create("Player");
        gps = player->AddComponent<PlayerGPS>();
        rig.playerGPS = gps;
        // The body is the transform of the object that also carries the GPS, so a test can read
        // the steered rotation through gps.
        rig.body = &player->transform();
    }
    ~PlayerAutoPilotTest() override { fixtures::ResetGameStatics(); }

    void Place(int32_t x, int32_t z)
    {
        gps->WorldX = x;
        gps->WorldZ = z;
    }
    static KMPosition PixelOf(int32_t x, int32_t z) { return MapsFile::WorldCoordToMapPixel(x, z); }

    PlayerGPS* gps = nullptr;
    PlayerAutoPilot::Rig rig;
};

TEST_F(PlayerAutoPilotTest, HeadingsPointFromThePlayerToTheTarget)
{
    struct Case
    {
        float toX, toZ, heading;
    };
    // Headings run clockwise from north, and due north comes out as 360, not 0.
    const Case cases[] = {{0, 100, 360}, {100, 0, 90}, {0, -100, 180}, {-100, 0, 270}, {100, 100, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerAutoPilot::CalculateYaw(0, 0, c.toX, c.toZ), c.heading, 1e-3f) << c.toX << ", " << c.toZ;
}

TEST_F(PlayerAutoPilotTest, ALocationGrowsByTheArrivalBufferARectangleDoesNot)
{
    IContentReader::MapSummary summary;
    summary.ID = 150 * 1000 + 181;
    const PlayerAutoPilot place(summary, Rect{1000, 2000, 4096, 4096}, 1.0f, rig);
    // The buffer is 800 units on each side: 1000 - 800 = 200 and 4096 + 1600 = 5696. The centre
    // stays at 3048, 4048.
    EXPECT_EQ(place.destinationWorldRect, (Rect{200, 1200, 5696, 5696}));
    EXPECT_EQ(place.destinationCentre, KMPosition(3048, 4048));
    EXPECT_EQ(place.destinationMapPixel, KMPosition(181, 150));

    const PlayerAutoPilot corner(KMPosition(3, 4), Rect{1000, 2000, 4097, 4096}, 0.8f, rig);
    EXPECT_EQ(corner.destinationWorldRect, (Rect{1000, 2000, 4097, 4096}));
    // Half of 4097 is 2048.5, and the fraction is dropped: 1000 + 2048 = 3048.
    EXPECT_EQ(corner.destinationCentre, KMPosition(3048, 4048)) << "truncated";
    EXPECT_EQ(corner.travelSpeedMultiplier, 0.8f);
}

TEST_F(PlayerAutoPilotTest, TheFirstStepAfterAimingRenewsTheHeadingEvenInTheSamePixel)
{
    Place(100000, 100000);
    PlayerAutoPilot pilot(PixelOf(500000, 100000), Rect{500000, 100000, 512, 512}, 1.0f, rig);
    pilot.Update();
    EXPECT_NEAR(pilot.yawVector.y, 90.0f, 0.1f) << "east";
    EXPECT_NEAR(gps->transform().localEulerAngles().y, 90.0f, 0.1f) << "the body turns too";

    // Re-aimed northwards without leaving the pixel.
    pilot.InitTargetRect(PixelOf(100000, 500000), Rect{100000, 500000, 512, 512}, 1.0f);
    pilot.Update();
    // The centre lies 256 units to the east and 400256 to the north, a heading of about 0.04
    // degrees, so the accepted band is 0 to 1.
    EXPECT_NEAR(pilot.yawVector.y, 0.5f, 0.5f) << "north, about " << pilot.yawVector.y;
}

TEST_F(PlayerAutoPilotTest, ArrivalInsideTheRectangleOrPastTheCentreButNotOnItsMaximumEdge)
{
    const Rect target{100000, 100000, 1000, 1000};
    const KMPosition pixel = PixelOf(100500, 100500);
    int32_t arrivals = 0;

    // Walking north along x = 100500: the maximum edge z = 101000 is outside.
    Place(100500, 99000);
    PlayerAutoPilot pilot(pixel, target, 1.0f, rig);
    pilot.OnArrival().AddHandler([&] { ++arrivals; });
    pilot.Update();
    ASSERT_TRUE(pilot.inDestinationMapPixel);
    // A second step with the flag set, since the flag was only confirmed after the first.
    pilot.Update();
    EXPECT_EQ(arrivals, 0) << "south of the rectangle";
    Place(100500, 100000);
    pilot.Update();
    EXPECT_EQ(arrivals, 1) << "on its minimum edge";

    // From the east, overshooting: the bearing turns by more than 5 degrees.
    arrivals = 0;
    Place(103000, 100400);
    pilot.InitTargetRect(pixel, Rect{100000, 100000, 1000, 100}, 1.0f);
    pilot.Update();
    pilot.Update();
    EXPECT_EQ(arrivals, 0);
    // The bearing to the centre 100500, 100050 swings from about 262 to about 107 degrees, while
    // the player is outside the rectangle on both axes.
    Place(99000, 100500);
    pilot.Update();
    EXPECT_EQ(arrivals, 1) << "past the centre, outside the rectangle";

    // Exactly on the maximum x edge, heading steady.
    arrivals = 0;
    // Both steps are taken from the same spot, so the bearing cannot turn and only the edge itself
    // is tested.
    Place(101000, 100050);
    pilot.InitTargetRect(pixel, Rect{100000, 100000, 1000, 100}, 1.0f);
    pilot.Update();
    pilot.Update();
    EXPECT_EQ(arrivals, 0) << "x = x + width is outside";
}

// 359 degrees against 1 degree are 2 degrees apart: no arrival.
TEST_F(PlayerAutoPilotTest, CrossingNorthDoesNotCountAsPassingTheTarget)
{
    const Rect target{100000, 110000, 1000, 1000};
    Place(100501, 101000);
    PlayerAutoPilot pilot(PixelOf(100500, 110500), target, 1.0f, rig);
    int32_t arrivals = 0;
    pilot.OnArrival().AddHandler([&] { ++arrivals; });
    pilot.Update();
    ASSERT_TRUE(pilot.inDestinationMapPixel);
    EXPECT_GT(pilot.yawVector.y, 359.0f);
    // The player moves from one unit east of the centre line to one unit west of it. The heading
    // goes from just under 360 to just over 0, a raw difference of almost 360 that must not count
    // as a turn.
    Place(100499, 101100);
    pilot.Update();
    EXPECT_EQ(arrivals, 0);
    EXPECT_LT(pilot.yawVector.y, 1.0f) << "the heading follows the target";
}

} // namespace
} // namespace km
