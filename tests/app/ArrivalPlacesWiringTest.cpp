/*
 * Checks the player's position right after an arrival: in a building, at a dungeon's start and
 * back ashore after a stay on the ship. The first two cast a ray down to the floor and compare
 * heights, and the third compares world coordinates taken before and after. The tests use the
 * fixture's player, transition component and streaming world, which must be set before a position
 * is read.
 */
#include "TransitionsFixture.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "player/transport/TransportManager.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "utility/KMCLayerMasks.h"

#include <gtest/gtest.h>

#include <optional>

namespace km {
namespace {

// Where the player stands on arriving: on a floor of the interior entered,
// and back where it boarded after sailing home.
class ArrivalPlacesWiringTest : public fixtures::TransitionsFixture
{
protected:
    // Map pixel coordinates, given to the ship service as its place and compared with the
    // streaming world's pixel once aboard.
    static constexpr int32_t MillbrookX = 310, MillbrookY = 160;

    // The floor right under the player, and the player held over it as an
    // arrival sets it (half the controller's height plus 0.25 above).
    void ExpectStandingOnTheFloor(const std::string& place) const
    {
        const std::optional<RaycastHit> floor =
            Physics::RayHit(player->transform().position(), Vector3::down(), 3.6f, KMCLayerMasks::CorporealMask());
        ASSERT_TRUE(floor.has_value()) << place << ": no floor under the player at " << player->transform().position().y;
        // The position is the controller's middle, so a controller 1.8 high should be found 0.9 +
        // 0.25 = 1.15 above the floor.
        const float half = player->GetComponent<CharacterController>()->height() * 0.5f;
        EXPECT_NEAR(player->transform().position().y, floor->point.y + half + 0.25f, 1e-3f) << place;
    }
};

TEST_F(ArrivalPlacesWiringTest, ThePlayerStandsOnTheInteriorFloorInTheFrameOfArrival)
{
    ASSERT_TRUE(Arrive());
    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    const struct
    {
        const char* name;
        int32_t record;
    } buildings[] = {{"the store", 0}, {"the tavern", 1}};
    for (const auto& building : buildings)
    {
        StaticDoor door;
        ASSERT_TRUE(FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, building.record, door));
        ASSERT_TRUE(enterExit->TransitionInterior(&block->transform(), door, false, false)) << building.name;
        // No frame is run since the transition, so this measures the arrival itself and not where
        // gravity would settle the player later.
        ExpectStandingOnTheFloor(building.name);
        enterExit->TransitionExterior(false);
        ASSERT_TRUE(RunUntilTheWorldStands()) << building.name;
    }
}

TEST_F(ArrivalPlacesWiringTest, AGameStartedInsideTheBarrowStandsOnItsFloor)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(1));
    // This start does not go through Arrive(), so the two fixture members the helper and the test
    // need are set here.
    enterExit = GameManager::Instance()->PlayerEnterExit();
    player = Find("Player");
    ASSERT_NE(enterExit->Dungeon(), nullptr);
    enterExit->MovePlayerToDungeonStart();
    ExpectStandingOnTheFloor("the barrow's start");
}

TEST_F(ArrivalPlacesWiringTest, SailingHomeFromMillbrookComesBackWhereThePlayerBoarded)
{
    ASSERT_TRUE(Arrive());
    StreamingWorldServices::GetShipCoords = [] { return std::optional<KMPosition>(KMPosition{MillbrookX, MillbrookY}); };
    auto* transport = player->GetComponent<TransportManager>();
    ASSERT_NE(transport, nullptr);
    const PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    // Copied as plain numbers, since the GPS object goes on changing during the voyage.
    const int32_t boardX = gps->WorldX, boardZ = gps->WorldZ;

    transport->SetTransportMode(TransportModes::Ship);
    ASSERT_TRUE(RunUntilTheWorldStands());
    ASSERT_TRUE(transport->IsOnShip());
    EXPECT_EQ(world->MapPixelX, MillbrookX);

    // The same call as before: aboard the ship, choosing it again brings the player home.
    transport->SetTransportMode(TransportModes::Ship);
    ASSERT_TRUE(RunUntilTheWorldStands());
    EXPECT_FALSE(transport->BoardShipPosition());
    // Within 0.1 scene units (4 world units) of the boarding place.
    EXPECT_NEAR(gps->WorldX, boardX, 4) << "boarded at " << boardX << ", " << boardZ;
    EXPECT_NEAR(gps->WorldZ, boardZ, 4);
}

} // namespace
} // namespace km
