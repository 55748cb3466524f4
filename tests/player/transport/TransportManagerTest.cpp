// The transport modes: mounting, riding speeds and jumps, the riding
// picture, dismounting at a transition, the save record and the ship.
#include "../motor/MotorFixture.h"

#include "fixtures/LogCapture.h"
#include "classic_data/world/MapsFile.h"
#include "player/motor/MotionServices.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/transport/TransportManager.h"
#include "scene/loot/ItemGroups.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <cmath>

namespace km {

namespace {

// Starts each test with a player standing still on a floor. Speeds are measured from how the
// player really moves under held keys, so the transport mode, the motor and the controller are
// tested together.
class TransportManagerTest : public fixtures::MotorFixture
{
protected:
    TransportManager* transport = nullptr;

    void SetUp() override
    {
        // Done before the player is built, so that no hook from an earlier test is in place while
        // its components start.
        MotionServices::Reset();
        AddFloor();
        BuildPlayer();
        transport = player->GetComponent<TransportManager>();
        // A failed assertion here also skips the test body, so no measurement starts from a player
        // still falling.
        ASSERT_TRUE(Settle());
    }
    void TearDown() override
    {
        MotionServices::Reset();
        // The ship test sets hooks that refer to its own local lists, so they are cleared as soon
        // as a test ends.
        EnterExitServices::Reset();
    }

    // The horizontal speed over a second of holding the keys.
    float RideSpeed(std::initializer_list<KeyCode> keys)
    {
        for (KeyCode key : keys)
            Hold(key);
        // A short run-up, so that getting under way is not part of the measured second.
        Run(0.2f);
        const Vector3 start = Position();
        Run(1.0f);
        for (KeyCode key : keys)
            Release(key);
        // The distance covered in one second is the speed. Height is left out below, so slight
        // vertical movement does not count.
        const Vector3 moved = Position() - start;
        // Lets the player come to rest, so a second measurement in the same test does not start
        // with leftover speed.
        Run(0.3f);
        return std::sqrt(moved.x * moved.x + moved.z * moved.z);
    }
    // The highest upward speed of a jump from standing.
    float JumpSpeed()
    {
        EXPECT_TRUE(Settle());
        Run(0.2f);
        Hold(KeyCode::Space);
        float fastest = 0.0f;
        // The upward speed is highest early in the jump and then falls. Keeping the largest of
        // five steps finds it without knowing on which step the jump begins.
        for (int32_t i = 0; i < 5; ++i)
        {
            Step();
            fastest = std::max(fastest, motor->MoveDirection().y);
        }
        Release(KeyCode::Space);
        EXPECT_TRUE(Settle());
        return fastest;
    }
};

} // namespace

TEST_F(TransportManagerTest, AHorseMountsRidesFastCannotRunAndJumpsHigher)
{
    // The item has to be there before the toggle, which picks the mount from what the player
    // carries: a horse here, a cart in the next test.
    entity.items.push_back({ItemGroups::Transportation, ItemKinds::Horse});
    transport->ToggleMount();
    ASSERT_EQ(transport->TransportMode(), TransportModes::Horse);
    EXPECT_TRUE(motor->IsRiding());
    EXPECT_FALSE(motor->IsOnFoot());
    // The height change takes 0.25 s. The extra 0.05 s keeps the check clear of its last step.
    Run(0.25f + 0.05f);
    EXPECT_NEAR(controller->height(), 2.6f, 1e-3f) << "mounted over 0.25 s";

    // 425 / 39.5 is about 10.76 units a second, and the 3 % margin allows about 0.32 either way.
    // Holding Shift must give the same figure.
    const float ride = (375.0f + 50.0f) / 39.5f;
    EXPECT_NEAR(RideSpeed({KeyCode::W}), ride, ride * 0.03f);
    EXPECT_NEAR(RideSpeed({KeyCode::W, KeyCode::LeftShift}), ride, ride * 0.03f) << "no running on horseback";
    // The jump speed is 7.875; the step's gravity takes 20 x 0.02 off at once.
    EXPECT_NEAR(JumpSpeed(), 4.5f * 1.75f - 20.0f * 0.02f, 0.02f) << "a horse jumps 7.875";

    transport->ToggleMount();
    EXPECT_EQ(transport->TransportMode(), TransportModes::Foot);
    EXPECT_FALSE(motor->IsRiding());
}

TEST_F(TransportManagerTest, ACartIsSlowerAndCannotJump)
{
    entity.items.push_back({ItemGroups::Transportation, ItemKinds::Small_cart});
    transport->ToggleMount();
    ASSERT_EQ(transport->TransportMode(), TransportModes::Cart);
    Run(0.4f);
    // 300 / 39.5 is about 7.59 units a second, against about 10.76 on a horse.
    const float cart = (250.0f + 50.0f) / 39.5f;
    EXPECT_NEAR(RideSpeed({KeyCode::W}), cart, cart * 0.03f);
    // A limit and not an exact zero, so small vertical speeds from standing on the floor pass. A
    // horse's jump reaches about 7.5.
    EXPECT_LT(JumpSpeed(), 0.5f);
}

TEST_F(TransportManagerTest, ThePictureSitsCentredAtTheBottomOfTheScreen)
{
    // Worked through for 1920 x 1080: the height is 80 x 5.4 = 432 and the width 320 x 4.32 =
    // 1382.4. Centring gives x = (1920 - 1382.4) / 2 = 268.8, and resting on the bottom edge gives
    // y = 1080 - 432 = 648.
    const Rect rect = TransportManager::RidingPictureRect(Rect(0, 0, 1920, 1080), 320, 80, 0);
    EXPECT_NEAR(rect.x, 268.8f, 1e-3f);
    EXPECT_NEAR(rect.y, 648.0f, 1e-3f);
    EXPECT_NEAR(rect.width, 1382.4f, 1e-3f);
    EXPECT_NEAR(rect.height, 432.0f, 1e-3f);
    const Rect raised = TransportManager::RidingPictureRect(Rect(0, 0, 1920, 1080), 320, 80, 100);
    EXPECT_NEAR(raised.y, 548.0f, 1e-3f) << "lifted by the large HUD's height";
}

TEST_F(TransportManagerTest, WithoutItsPictureFileRidingGoesOnAndIsLoggedOnce)
{
    entity.items.push_back({ItemGroups::Transportation, ItemKinds::Horse});
    fixtures::LogCapture log;
    // Two mounts here and a third below make three tries at the picture, but a single log line.
    for (int32_t i = 0; i < 2; ++i)
    {
        transport->SetTransportMode(TransportModes::Horse);
        transport->SetTransportMode(TransportModes::Foot);
    }
    transport->SetTransportMode(TransportModes::Horse);
    EXPECT_EQ(log.Count("no riding picture 'MRED00I0.CFA'"), 1);
    EXPECT_EQ(transport->RidingTexture(), nullptr);
    EXPECT_TRUE(motor->IsRiding());
    Hold(KeyCode::W);
    Run(0.5f);
    Release(KeyCode::W);
    EXPECT_GT(Position().z, 2.0f) << "riding goes on";
}

TEST_F(TransportManagerTest, TheRidingFrameAdvancesAtEightPerSecondOnlyWhileMovingOnTheGround)
{
    entity.items.push_back({ItemGroups::Transportation, ItemKinds::Horse});
    transport->SetTransportMode(TransportModes::Horse);
    Run(0.5f);
    EXPECT_EQ(transport->FrameIndex(), 0) << "standing still";
    Hold(KeyCode::W);
    int32_t changes = 0;
    int32_t last = transport->FrameIndex();
    for (int32_t i = 0; i < 60; ++i)
    {
        Frame();
        // Counts changes instead of reading the last index, so the result does not depend on how
        // many pictures the cycle has.
        if (transport->FrameIndex() != last)
            ++changes;
        last = transport->FrameIndex();
    }
    Release(KeyCode::W);
    // The margin of one allows for where in the animation's step the counting starts and stops.
    EXPECT_NEAR(changes, 8, 1) << "8 frames a second";
    Run(0.3f);
    EXPECT_EQ(transport->FrameIndex(), 0) << "frame 0 again when standing";
}

TEST_F(TransportManagerTest, EnteringABuildingOrDungeonDismounts)
{
    using Type = PlayerEnterExit::TransitionType;
    for (const Type type : {Type::ToBuildingInterior, Type::ToDungeonInterior})
    {
        transport->SetTransportMode(TransportModes::Horse);
        // The event is raised by hand, with no real transition. Dismounting therefore depends on
        // the event alone.
        PlayerEnterExit::OnPreTransition().Raise(PlayerEnterExit::TransitionEventArgs(type));
        EXPECT_EQ(transport->TransportMode(), TransportModes::Foot);
    }
    transport->SetTransportMode(TransportModes::Cart);
    PlayerEnterExit::OnPreTransition().Raise(PlayerEnterExit::TransitionEventArgs(Type::ToBuildingExterior));
    EXPECT_EQ(transport->TransportMode(), TransportModes::Cart) << "leaving does not";
}

TEST_F(TransportManagerTest, TheSaveRecordKeepsTheModeAndTheBoardingPlace)
{
    TransportSaveData data;
    data.transportMode = TransportModes::Cart;
    PlayerPositionData_v1 board;
    board.worldPosX = 1234;
    board.worldPosZ = 5678;
    board.terrainSamplerName = "Sampler";
    board.terrainSamplerVersion = 3;
    data.boardShipPosition = board;
    const nlohmann::ordered_json json = data;
    // The mode is saved as a number, so these values are part of the save format and renumbering
    // the modes would break old records.
    EXPECT_EQ(json["transportMode"], 2);
    EXPECT_EQ(json["boardShipPosition"]["worldPosX"], 1234);
    transport->RestoreSaveData(json.get<TransportSaveData>());
    EXPECT_EQ(transport->TransportMode(), TransportModes::Cart);
    EXPECT_TRUE(motor->IsRiding());
    ASSERT_TRUE(transport->BoardShipPosition());
    EXPECT_EQ(transport->BoardShipPosition()->terrainSamplerName, "Sampler");

    // Starts from a real record, which still holds the boarding place, and changes single fields
    // to odd values.
    nlohmann::ordered_json onShip = transport->GetSaveData();
    onShip["transportMode"] = 3;
    transport->RestoreSaveData(onShip.get<TransportSaveData>());
    EXPECT_EQ(transport->TransportMode(), TransportModes::Foot) << "a saved ship mode does not sail";
    // An unknown mode number already becomes Foot while the record is read, before a transport
    // manager sees it. A null boarding place becomes an empty one.
    onShip["transportMode"] = 9;
    onShip["boardShipPosition"] = nullptr;
    const TransportSaveData odd = onShip.get<TransportSaveData>();
    EXPECT_EQ(odd.transportMode, TransportModes::Foot);
    EXPECT_FALSE(odd.boardShipPosition);
}

TEST_F(TransportManagerTest, TheShipBoardsAndReturnsAndAChangedSamplerRepositionsWithItsPopup)
{
    // The first pair of brackets fetches the stored function and the second calls it. It is asked
    // before the ship's coordinates are set below, so the answer must be no.
    EXPECT_FALSE(transport->ShipAvailiable()()) << "no bank, no ship";
    CreateRoot(); // whose terrain sampler the boarding place records
    Frame();
    StreamingWorld* world = AddWorld(1);
    auto* gps = player->AddComponent<PlayerGPS>();
    world->LocalPlayerGPS = gps;
    // The place the player leaves from. Its scene is the one that must be cached on boarding.
    world->MapPixelX = 100;
    world->MapPixelY = 100;
    StreamingWorldServices::GetShipCoords = [] { return std::optional<KMPosition>(KMPosition{40, 60}); };
    std::vector<std::string> cached, restored;
    EnterExitServices::CacheScene = [&](const std::string& name) { cached.push_back(name); };
    EnterExitServices::RestoreCachedScene = [&](const std::string& name) { restored.push_back(name); };
    int32_t restoredPositions = 0;
    MotionServices::RestorePosition = [&](const PlayerPositionData_v1&) { ++restoredPositions; };
    EXPECT_TRUE(transport->ShipAvailiable()());

    transport->SetTransportMode(TransportModes::Ship);
    EXPECT_EQ(transport->TransportMode(), TransportModes::Foot) << "the ship is never a lasting mode";
    ASSERT_TRUE(transport->BoardShipPosition());
    EXPECT_EQ(world->MapPixelX, 40);
    EXPECT_EQ(world->MapPixelY, 60);
    EXPECT_TRUE(transport->IsOnShip());
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0], StreamingWorld::GetSceneName(100, 100));

    // The first round uses the boarding done above. The second has to board again, because the
    // first one ended ashore.
    for (const bool samplerChanged : {false, true})
    {
        if (!transport->IsOnShip())
            transport->SetTransportMode(TransportModes::Ship);
        PlayerPositionData_v1 board = *transport->BoardShipPosition();
        board.worldPosX = 100 * MapsFile::WorldMapTerrainDim + 10;
        // Map rows count the opposite way to world Z, so row 100 of 0 to 499 lies at 399 terrain
        // lengths. The extra 10 puts the point inside the map pixel and not on its edge.
        board.worldPosZ = (499 - 100) * MapsFile::WorldMapTerrainDim + 10;
        if (samplerChanged)
            board.terrainSamplerName = "AnOlderSampler";
        transport->SetBoardShipPosition(board);
        fixtures::LogCapture log;
        const int32_t positions = restoredPositions;
        // The same call that boards also returns when the player is already on the ship.
        transport->SetTransportMode(TransportModes::Ship);
        EXPECT_FALSE(transport->BoardShipPosition()) << "back ashore";
        EXPECT_EQ(log.Count("Terrain sampler changed. Repositioning player."), samplerChanged ? 1 : 0);
        EXPECT_EQ(restoredPositions - positions, 1) << "the save manager puts the player back";
        // The position is restored in both rounds. A changed sampler also asks for a random start
        // marker, since the saved place may not fit the new ground.
        EXPECT_EQ(world->AutoRepositionMethod(),
                  samplerChanged ? RepositionMethods::RandomStartMarker : RepositionMethods::None);
    }
}

} // namespace km
